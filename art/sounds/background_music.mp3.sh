# Background music: a gentle music-box lullaby in C major, 3/4 at 100 beats a
# minute, 12 bars (21.6 s), with a soft low pad. Every note has died away before
# the end and the first note starts after a few milliseconds of quiet, so the
# loop has no click. Its peak is a little above the effects' (-17 dB): a soft plucked tune is
# quieter than its peak, and the effects may sound several at once over it.
PEAK_DB=-15
beat=0.6
bar=1.8
# Melody: note name and length in beats, bar by bar (3 beats each).
melody="E5:1 G5:1 C6:1  B5:2 G5:1  A5:1 F5:1 A5:1  G5:3
        E5:1 G5:1 C6:1  D6:2 B5:1  C6:1 A5:1 F5:1  G5:3
        A5:1 C6:1 A5:1  G5:1 E5:1 C5:1  D5:1 F5:1 B4:1  C5:3"
# One chord root a bar (pad and bass).
roots="C3 G2 F2 C3  C3 G2 F2 G2  F2 C3 G2 C3"
chords="C4,E4,G4 B3,D4,G4 A3,C4,F4 C4,E4,G4  C4,E4,G4 B3,D4,G4 A3,C4,F4 B3,D4,G4  A3,C4,F4 C4,E4,G4 B3,D4,F4 C4,E4,G4"

i=0
for tok in $melody; do
  note=${tok%%:*}; len=${tok##*:}
  dur=$(awk "BEGIN{print $len * $beat}")
  sox -n -r 44100 "$TMPD/m$(printf %03d $i).wav" synth "$dur" pluck "$note" fade q 0.004 "$dur" "$(awk "BEGIN{print $dur * 0.6}")" gain -4
  i=$((i + 1))
done
sox "$TMPD"/m*.wav "$TMPD/melody.wav"

i=0
set -- $chords
for r in $roots; do
  c=$1; shift
  n1=${c%%,*}; rest=${c#*,}; n2=${rest%%,*}; n3=${rest#*,}
  sox -n -r 44100 "$TMPD/p$(printf %03d $i).wav" synth $bar sine "$n1" sine "$n2" sine "$n3" sine "$r" remix - \
      fade h 0.3 $bar 0.5 gain -22
  i=$((i + 1))
done
sox "$TMPD"/p*.wav "$TMPD/pad.wav"

sox -m "$TMPD/melody.wav" "$TMPD/pad.wav" "$TMPD/mix.wav" reverb 30 50 60
# The reverb tail would run past the loop point: cut to exactly 12 bars and let
# the last 0.3 s fade to silence.
sox "$TMPD/mix.wav" "$WAV" trim 0 21.6 fade q 0.005 21.6 0.3
