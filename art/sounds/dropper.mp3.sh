# A drop falls: a clear watery "plip".
sox -n "$TMPD/a.wav" synth 0.12 sine 700-1700 fade q 0.001 0.12 0.09
sox -n "$TMPD/b.wav" synth 0.2 sine 1700 fade q 0.001 0.2 0.19 gain -16 pad 0.09 0
sox -m "$TMPD/a.wav" "$TMPD/b.wav" "$WAV"
