#!/usr/bin/env bash
# Runs one sound recipe and writes the finished effect.
# usage: make_sound.sh RECIPE OUTPUT
# A recipe is a bash fragment that writes a WAV file to "$WAV" with sox
# (it may use "$TMPD" for intermediate files). The output's extension decides
# the format: .wav is kept as 16-bit 44.1 kHz PCM, .mp3 is encoded with lame.
set -euo pipefail
recipe=$1
out=$2
TMPD=$(mktemp -d)
trap 'rm -rf "$TMPD"' EXIT
WAV="$TMPD/out.wav"
# Recipes lower their gain before filters that could clip; -V1 keeps sox quiet
# about anything but failures.
export SOX_OPTS="-V1"
# The peak every effect is normalised to (a recipe may set its own). The game mixes several
# effects over the music (the same effect may start again at every move while the earlier ones
# still sound), so each keeps well below full scale.
PEAK_DB=-17
export TMPD WAV
# shellcheck source=/dev/null
source "$recipe"
# Normalise every effect to the same peak and sample format so no effect is
# louder than the others or silent, and their sum with the music does not clip.
sox "$WAV" -r 44100 -b 16 -c 2 "$TMPD/norm.wav" gain -n "$PEAK_DB"
case "$out" in
  *.wav) cp "$TMPD/norm.wav" "$out.tmp" ;;
  *.mp3) lame --quiet -b 128 "$TMPD/norm.wav" "$out.tmp" ;;
  *) echo "make_sound.sh: unknown output type: $out" >&2; exit 1 ;;
esac
mv "$out.tmp" "$out"
