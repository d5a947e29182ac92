# A soft, round button tap: a tiny wooden knock with a short bright pluck.
sox -n "$TMPD/knock.wav" synth 0.06 sine 900-500 fade q 0.001 0.06 0.05
sox -n "$TMPD/pluck.wav" synth 0.12 pluck E6 fade q 0.001 0.12 0.1 gain -6
sox -m "$TMPD/knock.wav" "$TMPD/pluck.wav" "$WAV"
