# A germ is squished: a squelchy low splat with a falling "bwop".
sox -n "$TMPD/splat.wav" synth 0.18 brownnoise lowpass 900 fade q 0.002 0.18 0.15
sox -n "$TMPD/bwop.wav" synth 0.22 square 300-90 lowpass 1200 fade q 0.002 0.22 0.18 gain -8
sox -m "$TMPD/splat.wav" "$TMPD/bwop.wav" "$WAV"
