#!/usr/bin/env bash
# A source archive the Android build pins in android/sdl-version.properties (or that a test
# pins in tests/android/stand-in-sources.properties), kept in a local
# cache so that the tests that compile it need no network: prints the cached archive's path when
# it is there with the pinned SHA-256 (a file with another hash is removed and refused). With
# --fetch it downloads the archive first when it is missing (scripts/dev.sh does, before it
# builds); tests never fetch.
# Usage: pinned-source.sh NAME [--fetch]
set -eu
name=$1 fetch=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
pins=("$here/../../android/sdl-version.properties" "$here/stand-in-sources.properties")
url=$(sed -n "s/^$name\.url=//p" "${pins[@]}")
sha=$(sed -n "s/^$name\.sha256=//p" "${pins[@]}")
[ -n "$url" ] && [ -n "$sha" ] || { echo "no pin for $name" >&2; exit 2; }
cache=${SURGERY_GAME_SOURCE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/surgery-game/sources}
file=$cache/$(basename "$url")
if [ ! -f "$file" ] && [ "$fetch" = --fetch ]; then
  mkdir -p "$cache"
  if curl -fsSL --retry 2 --connect-timeout 20 --max-time 300 -o "$file.part" "$url" 2>/dev/null ||
     python3 -c 'import sys, urllib.request; open(sys.argv[2], "wb").write(urllib.request.urlopen(sys.argv[1], timeout=60).read())' "$url" "$file.part"; then
    mv "$file.part" "$file"
  else
    rm -f "$file.part"
    echo "could not download $url" >&2
    exit 1
  fi
fi
[ -f "$file" ] || exit 1
if [ "$(sha256sum "$file" | cut -d' ' -f1)" != "$sha" ]; then
  echo "$file has not the pinned SHA-256 $sha: removed" >&2
  rm -f "$file"
  exit 1
fi
echo "$file"
