# Scrubbing with cotton: two quick brushy "shk-shk" strokes.
sox -n "$TMPD/s.wav" synth 0.11 pinknoise gain -6 highpass 1800 band 4000 2000 fade q 0.01 0.11 0.07
sox "$TMPD/s.wav" "$TMPD/gap.wav" trim 0 0.04 gain -100
sox "$TMPD/s.wav" "$TMPD/gap.wav" "$TMPD/s.wav" "$WAV"
