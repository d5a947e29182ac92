# A soft wooden tap: a short plucked note with a quick decay.
sox -n "$WAV" synth 0.09 pluck E5 fade q 0.002 0.09 0.07 gain -2
