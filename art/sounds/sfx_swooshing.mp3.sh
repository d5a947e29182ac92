# A swoosh: a puff of air that sweeps up and away.
sox -n "$TMPD/lo.wav" synth 0.45 pinknoise band 700 400 fade h 0.18 0.45 0.26
sox -n "$TMPD/hi.wav" synth 0.45 pinknoise band 2400 1200 fade h 0.3 0.45 0.14 gain -3
sox "$TMPD/lo.wav" "$TMPD/lo2.wav" pad 0 0.1
sox "$TMPD/hi.wav" "$TMPD/hi2.wav" pad 0.1 0
sox -m "$TMPD/lo2.wav" "$TMPD/hi2.wav" "$WAV" reverb 20 50 40
