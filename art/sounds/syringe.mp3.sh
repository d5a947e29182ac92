# An injection: a soft air hiss while the plunger slides down, with a gentle squeak.
sox -n "$TMPD/hiss.wav" synth 0.9 pinknoise band 5000 3000 fade h 0.1 0.9 0.3 gain -8
sox -n "$TMPD/squeak.wav" synth 0.5 sine 1300-1900 tremolo 22 35 fade q 0.05 0.5 0.15 gain -10
sox -m "$TMPD/hiss.wav" "$TMPD/squeak.wav" "$WAV"
