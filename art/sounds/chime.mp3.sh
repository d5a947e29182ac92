# A reward chime: a bright rising bell arpeggio (C, E, G, C) that rings out.
# Each bell: the note plus a faint inharmonic partial, entering 0.09 s apart.
bell() { # frequency partial delay name
  sox -n "$TMPD/$4a.wav" synth 1.1 sine "$1" fade q 0.003 1.1 1.05 pad "$3" 0
  sox -n "$TMPD/$4b.wav" synth 0.6 sine "$2" fade q 0.002 0.6 0.58 gain -14 pad "$3" 0
}
bell 1046.5 2888 0 c
bell 1318.5 3639 0.09 e
bell 1568.0 4328 0.18 g
bell 2093.0 5777 0.27 c2
sox -m "$TMPD"/*a.wav "$TMPD"/*b.wav "$WAV" fade q 0 1.4 0.4
