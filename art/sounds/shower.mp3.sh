# A running shower, made to loop: a steady rush of water with soft bubbling.
# Noise has no edge to click on, so the loop is seamless.
sox -n "$TMPD/rush.wav" synth 2.0 pinknoise band 2600 2200 gain -2
sox -n "$TMPD/hiss.wav" synth 2.0 whitenoise highpass 5000 gain -14
sox -n "$TMPD/bub.wav" synth 2.0 sine 500 tremolo 9 80 band 600 300 gain -18
sox -m "$TMPD/rush.wav" "$TMPD/hiss.wav" "$TMPD/bub.wav" "$WAV"
