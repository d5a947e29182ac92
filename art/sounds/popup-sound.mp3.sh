# A pop-up "bloop": a quick upward glide with a little sparkle on top.
sox -n "$TMPD/a.wav" synth 0.22 sine 330-990 fade q 0.005 0.22 0.12
sox -n "$TMPD/b.wav" synth 0.22 sine 660-1980 fade q 0.005 0.22 0.15 gain -10
sox -n "$TMPD/c.wav" synth 0.25 pluck G6 pad 0.12 fade q 0 0.37 0.2 gain -8
sox -m "$TMPD/a.wav" "$TMPD/b.wav" "$TMPD/c.wav" "$WAV"
