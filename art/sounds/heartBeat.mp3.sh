# A calm heartbeat, "lub-dub" at 80 beats a minute, for the stethoscope.
sox -n "$TMPD/lub.wav" synth 0.12 sine 70-45 fade q 0.005 0.12 0.09
sox -n "$TMPD/dub.wav" synth 0.10 sine 85-55 fade q 0.005 0.10 0.08 gain -3 pad 0.06 0.47
sox "$TMPD/lub.wav" "$TMPD/dub.wav" "$TMPD/beat.wav"
sox "$TMPD/beat.wav" "$WAV" gain -6 repeat 7 lowpass 400
