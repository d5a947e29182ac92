# A germ pops: a bubbly "blip" followed by a glassy twinkle.
sox -n "$TMPD/pop.wav" synth 0.08 sine 250-1400 fade q 0.001 0.08 0.05
sox -n "$TMPD/tw1.wav" synth 0.35 sine 2637 fade q 0.002 0.35 0.33 gain -9 pad 0.06 0
sox -n "$TMPD/tw2.wav" synth 0.3 sine 3520 fade q 0.002 0.3 0.28 gain -12 pad 0.12 0
sox -m "$TMPD/pop.wav" "$TMPD/tw1.wav" "$TMPD/tw2.wav" "$WAV"
