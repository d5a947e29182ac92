#!/usr/bin/env bash
# Replays every e2e script at the five window sizes the game ships for, each ending with a dump
# of its last scene, and compares the traces and dumps with a reference folder: a refactoring
# that must not change play records the reference first and compares after each step.
#   tests/e2e/compare-replays.sh GAME record  REFERENCE_DIR
#   tests/e2e/compare-replays.sh GAME compare REFERENCE_DIR
# Each script's own header (seed, start, character) is read by run-script.sh as for ctest.
set -u
game=$(realpath "$1") mode=$2 ref=$3
here=$(cd "$(dirname "$0")" && pwd)
sizes=(540x960 720x1280 1080x1920 768x1024 1536x2048)
mkdir -p "$ref"
ref=$(realpath "$ref")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out=$work/out
[ "$mode" = record ] && out=$ref
status=0
for script in "$here"/*.script; do
  name=$(basename "$script" .script)
  for size in "${sizes[@]}"; do
    # One size a run, so that each size's dump has its own name.
    copy=$work/$name.script
    { echo "# sizes: $size"; cat "$script"; echo; echo "dump $name-$size.dump.json"; } > "$copy"
    if ! bash "$here/run-script.sh" "$game" "$copy" "$out" > "$work/log" 2>&1; then
      echo "FAIL $name at $size (replay)"; cat "$work/log"; status=1; continue
    fi
    [ "$mode" = record ] && continue
    for f in "$name-$size.jsonl" "$name-$size.dump.json"; do
      # A script that ends the app never reaches its dump: then neither side has one.
      [ ! -e "$ref/$f" ] && [ ! -e "$out/$f" ] && continue
      if ! cmp -s "$ref/$f" "$out/$f"; then echo "DIFFERS $f"; status=1; fi
    done
  done
done
[ $status = 0 ] && echo "all replays $([ "$mode" = record ] && echo recorded || echo identical)"
exit $status
