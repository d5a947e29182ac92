# The vacuum sucks up a spot: a low pump hum with a falling slurp.
sox -n "$TMPD/hum.wav" synth 0.6 sawtooth 70 lowpass 500 tremolo 12 40 fade q 0.02 0.6 0.2 gain -6
sox -n "$TMPD/slurp.wav" synth 0.45 sine 1200-250 fade q 0.01 0.45 0.2 gain -8 pad 0.05 0
sox -n "$TMPD/air.wav" synth 0.6 pinknoise band 900 500 fade q 0.05 0.6 0.3 gain -8
sox -m "$TMPD/hum.wav" "$TMPD/slurp.wav" "$TMPD/air.wav" "$WAV"
