# A stapler click: a crisp "ka-chik" with a small metal ring.
sox -n "$TMPD/k1.wav" synth 0.025 whitenoise gain -6 highpass 2500 fade q 0.001 0.025 0.02
sox -n "$TMPD/k2.wav" synth 0.035 whitenoise gain -6 highpass 1500 fade q 0.001 0.035 0.03 pad 0.07 0
sox -n "$TMPD/ring.wav" synth 0.25 sine 3200 sine 4700 remix 1,2 fade q 0.001 0.25 0.24 gain -14 pad 0.07 0
sox -m "$TMPD/k1.wav" "$TMPD/k2.wav" "$TMPD/ring.wav" "$WAV"
