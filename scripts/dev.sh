#!/usr/bin/env bash
# The README's two commands, on a fresh Debian 12 machine (as root, or a user with sudo):
#   bash scripts/dev.sh play   install what the build needs, build, start the game in a window
#   bash scripts/dev.sh test   install what the build needs, build, run every test (headless)
# Also: build (install and build only), test quick (every test but the real-time ones in a
# window), test-asan (the tests under GCC's sanitizers), promo-demo (the window with the
# promotion pop-up, fed by a small feed server on 127.0.0.1, ended with the window; it builds
# only the game), bench (the performance goals as
# one table; `bench --quick` for a short run). play builds only the game and its art.
#   monkey MINUTES   the long monkey under clang's sanitizers, with a report (tests/monkey)
#   fuzz [SECONDS]   every fuzz target for SECONDS (default 300), with a report (tests/fuzz)
# `test` (not `test quick`) ends with the engine and game tests and a short monkey under clang's
# ASan and UBSan (preset clang-asan), and each fuzz target for a short fixed time (preset clang-fuzz).
# BUILD, PRESET and JOBS may be set in the environment.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  clang-format-14 clang-tidy-14
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libpugixml-dev libcurl4-openssl-dev libgtest-dev libgmock-dev libbenchmark-dev
  librsvg2-bin sox libsox-fmt-mp3 lame fonts-dejavu-core python3 python3-numpy python3-pil
  libegl-mesa0 libgles2 libgl1-mesa-dri
  xvfb xdotool xdg-utils appstream openjdk-17-jdk-headless
  clang libc6-dev-arm64-cross libstdc++-12-dev-arm64-cross android-liblog-dev android-libnativehelper-dev libfreetype-dev
  aapt android-framework-res zipalign apksigner groovy junit4
  libx11-dev openbox wmctrl x11-utils pulseaudio pulseaudio-utils
  libclang-rt-14-dev llvm-14
  fonts-comfortaa fonts-lemonada fonts-noto-core fonts-mplus fonts-nanum fonts-noto-cjk
  python3-gi gir1.2-pango-1.0
  tesseract-ocr tesseract-ocr-spa tesseract-ocr-por tesseract-ocr-fra tesseract-ocr-deu tesseract-ocr-ita
  tesseract-ocr-rus tesseract-ocr-tur tesseract-ocr-ara tesseract-ocr-hin tesseract-ocr-jpn tesseract-ocr-kor
  tesseract-ocr-chi-sim tesseract-ocr-ell tesseract-ocr-heb tesseract-ocr-tha
)
# With CI=true (as .ci/run sets) the preset is "ci": warnings are errors there, while a
# developer's default build only shows them.
if [ "${CI:-}" = true ]; then PRESET=${PRESET:-ci}; else PRESET=${PRESET:-default}; fi
BUILD=${BUILD:-build/$PRESET}
JOBS=${JOBS:-$(nproc)}

install_packages() {
  local missing=() sudo=
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return
  [ "$(id -u)" = 0 ] || sudo=sudo
  echo "installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

# The pinned source archives the Android tests read (HarfBuzz, and Debian's FreeType and
# SDL2_ttf standing in for the phone's), fetched once into the local cache like the packages; a
# failed download only means those tests go without them, and say so.
fetch_android_sources() {
  for name in harfbuzz debian_freetype debian_sdl2_ttf; do
    tests/android/pinned-source.sh "$name" --fetch > /dev/null || echo "the source archive $name was not fetched"
  done
}

build() {  # [target]
  install_packages
  fetch_android_sources
  cmake --preset "$PRESET" -B "$BUILD"
  cmake --build "$BUILD" -j "$JOBS" ${1:+--target "$1"}
}

# Only what the sanitizer runs need, in their own build trees. ASSETS_FROM, when set, names a
# built asset folder the tree uses instead of drawing the art itself (the art is the same
# whatever compiles the C++); the tree's own folder, from an earlier build, goes, since the
# game would look there first.
build_preset() {  # preset, targets...
  local preset=$1; shift
  cmake --preset "$preset" -B "build/$preset" -D SURGERY_GAME_ASSETS_FROM="${ASSETS_FROM:-}" > /dev/null
  [ -z "${ASSETS_FROM:-}" ] || rm -rf "build/$preset/assets"
  cmake --build "build/$preset" -j "$JOBS" --target "$@"
}

# The sanitizer tree takes the main tree's art, which `build` has made.
sanitizer_build() {
  ASSETS_FROM=$(realpath "$BUILD/assets") build_preset clang-asan engine_tests game_tests surgery_monkey
}

sanitizer_run() {
  SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy ctest --test-dir build/clang-asan -L sanitize -j "$JOBS" --output-on-failure
}

fuzz_tests() {
  build_preset clang-fuzz fuzz_targets &&
    ctest --test-dir build/clang-fuzz -L fuzz -j 3 --output-on-failure
}

# Most of the main suite's time is the window tests playing at real speed, which leave the
# processors idle: the sanitizer and fuzz trees are built and run meanwhile. The sanitizer tree
# is built first; its tests (the monkey, the longest, first) then run while the fuzz tree builds
# and its targets run. Each part's output is printed whole when it ends, and the run fails if
# any part failed.
main_tests_beside_sanitizers() {
  local logs status=0 part
  logs=$(mktemp -d)
  # Niced, so that the real-time tests keep their frames.
  (
    renice -n 19 $BASHPID > /dev/null
    # A part's output and status into its files. Inside `if` the shell does not stop at a
    # failing step, so each part chains its steps with &&.
    run_part() {  # part, command...
      if "${@:2}" >> "$logs/$1.txt" 2>&1; then echo 0; else echo 1; fi > "$logs/$1.rc"
    }
    if sanitizer_build > "$logs/sanitizers.txt" 2>&1; then
      run_part sanitizers sanitizer_run &
    else
      echo 1 > "$logs/sanitizers.rc"
    fi
    run_part fuzz fuzz_tests
    wait
  ) &
  SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy ctest --test-dir "$BUILD" -j "$JOBS" --output-on-failure || status=1
  wait
  for part in sanitizers fuzz; do
    echo "=== $part (clang's sanitizers) ==="
    cat "$logs/$part.txt"
    [ "$(cat "$logs/$part.rc" 2>/dev/null)" = 0 ] || { echo "FAILED: the $part part"; status=1; }
  done
  rm -rf "$logs"
  return $status
}

long_fuzz() {  # seconds: every target, three at a time
  build_preset clang-fuzz fuzz_targets
  ls build/clang-fuzz/fuzz_* | xargs -P 3 -I{} bash tests/fuzz/run-target.sh {} "$1" build/clang-fuzz
}

# The demo's feed server and its pictures live in one temporary folder (the server makes its
# own under TMPDIR); on any exit the window and the server are ended, the click reports the
# server received are summed up, and the folder goes. SURGERY_GAME names a built game to run
# instead of building one (the tests do).
promo_demo() {
  local game=${SURGERY_GAME:-}
  if [ -z "$game" ]; then build surgery-game; game=$BUILD/surgery-game; fi
  promo_work=$(mktemp -d) promo_server= promo_game=
  trap promo_demo_end EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
  TMPDIR=$promo_work python3 scripts/promo-feed-server.py --port-file "$promo_work/port" \
    --clicks "$promo_work/clicks.jsonl" & promo_server=$!
  for _ in $(seq 100); do [ -s "$promo_work/port" ] && break; sleep 0.1; done
  [ -s "$promo_work/port" ] || { echo "promo-demo: the feed server did not start" >&2; return 1; }
  # A data folder of its own, so that the player's settings keep their promotion server.
  "$game" --data "$promo_work/data" --promo-server "http://127.0.0.1:$(cat "$promo_work/port")" "$@" & promo_game=$!
  local status=0
  wait "$promo_game" || status=$?
  promo_game=
  return $status
}

promo_demo_end() {
  local pid
  for pid in $promo_game $promo_server; do
    if kill "$pid" 2>/dev/null; then wait "$pid" 2>/dev/null || true; fi
  done
  python3 - "$promo_work/clicks.jsonl" <<'SUMMARY'
import json, sys
try:
    reports = [json.loads(line) for line in open(sys.argv[1], encoding="utf-8") if line.strip()]
except FileNotFoundError:
    reports = []
print(f"click reports: {len(reports)}")
for r in reports:
    print("  " + ", ".join(f"{k}={v}" for k, v in r.items()))
SUMMARY
  rm -rf "$promo_work"
}

case "${1:-}" in
  build) build ;;
  play) build surgery-game; exec "$BUILD/surgery-game" "${@:2}" ;;
  test)
    build
    if [ "${2:-}" = quick ] || [ "$PRESET" = asan ]; then
      quick=()
      [ "${2:-}" = quick ] && quick=(-LE window)
      SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy ctest --test-dir "$BUILD" -j "$JOBS" --output-on-failure "${quick[@]}"
    else
      main_tests_beside_sanitizers
    fi ;;
  test-asan) PRESET=asan BUILD=build/asan exec "$0" test ;;
  monkey)
    install_packages
    build_preset clang-asan surgery_monkey
    exec python3 tests/monkey/long-run.py build/clang-asan/surgery_monkey "${2:?usage: bash scripts/dev.sh monkey MINUTES}" \
      build/clang-asan/monkey-long --jobs "${MONKEY_JOBS:-3}" ;;
  fuzz) install_packages; long_fuzz "${2:-300}" ;;
  promo-demo) promo_demo "${@:2}" ;;
  bench)
    build
    SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy "$BUILD/perf_table" "$BUILD/surgery-game" "$BUILD/raw_sdl_startup" "${@:2}" ;;
  *) echo "usage: bash scripts/dev.sh play|test [quick]|build|test-asan|promo-demo|bench|monkey MINUTES|fuzz [SECONDS]" >&2; exit 2 ;;
esac
