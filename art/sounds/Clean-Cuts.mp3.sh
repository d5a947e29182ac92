# The shower rinses: a short soft splash of water (played on every move).
sox -n "$TMPD/w.wav" synth 0.28 whitenoise band 3500 2500 tremolo 28 60 fade h 0.02 0.28 0.2
sox -n "$TMPD/b.wav" synth 0.12 sine 900-1500 fade q 0.002 0.12 0.1 gain -14
sox -m "$TMPD/w.wav" "$TMPD/b.wav" "$WAV"
