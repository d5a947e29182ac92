#!/usr/bin/env bash
# The phone's font stack builds and shapes: platform/android/AndroidFontLibraries.cmake, as the
# Android build includes it, configured and built on this machine with HarfBuzz from its pinned
# archive and Debian's FreeType and SDL2_ttf standing in for the phone's (no NDK is here, and
# their own release archives cannot be downloaded here; tests/android/stand-in-sources.properties),
# against Debian's SDL2. The program built with it must shape: SDL2_ttf takes a script (only a
# build with HarfBuzz does), Arabic's lam and alef join into one ligature, and neither
# Debian's HarfBuzz nor its FreeType is linked in place of the ones built here.
# Skipped (77) when an archive is not in the local cache (scripts/dev.sh fetches them).
# Usage: font-libraries-build.sh SOURCE_DIR WORK_DIR
set -eu
src=$1 work=$2
here=$(cd "$(dirname "$0")" && pwd)
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
[ -f "$font" ] || { echo "missing $font (fonts-dejavu-core)"; exit 1; }
declare -A archive
for name in harfbuzz debian_freetype debian_sdl2_ttf; do
  archive[$name]=$("$here/pinned-source.sh" "$name") ||
    { echo "skipped: the source archive $name is not in the local cache (scripts/dev.sh fetches it)"; exit 77; }
done
rm -rf "$work" && mkdir -p "$work/project"
cat > "$work/project/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.24)
project(phone_fonts C CXX)
include(FetchContent)
find_package(SDL2 REQUIRED)
FetchContent_Declare(freetype URL "${archive[debian_freetype]}" DOWNLOAD_EXTRACT_TIMESTAMP TRUE OVERRIDE_FIND_PACKAGE)
FetchContent_Declare(harfbuzz URL "${archive[harfbuzz]}" DOWNLOAD_EXTRACT_TIMESTAMP TRUE OVERRIDE_FIND_PACKAGE)
FetchContent_Declare(sdl2_ttf URL "${archive[debian_sdl2_ttf]}" DOWNLOAD_EXTRACT_TIMESTAMP TRUE)
include("$src/platform/android/AndroidFontLibraries.cmake")
add_executable(shape shape.c)
target_link_libraries(shape PRIVATE SDL2_ttf SDL2::SDL2)
CMAKE
cat > "$work/project/shape.c" <<'C'
#include <SDL.h>
#include <SDL_ttf.h>
#include <stdio.h>

static int width(TTF_Font* font, const char* text) {
    int w = 0, h = 0;
    TTF_SizeUTF8(font, text, &w, &h);
    return w;
}

int main(int argc, char** argv) {
    if (argc < 2 || TTF_Init() != 0) return 2;
    TTF_Font* font = TTF_OpenFont(argv[1], 40);
    if (!font) return 2;
    if (TTF_SetFontScriptName(font, "Arab") != 0 || TTF_SetFontDirection(font, TTF_DIRECTION_RTL) != 0) {
        printf("FAIL: SDL2_ttf was built without HarfBuzz\n");
        return 1;
    }
    const int joined = width(font, "\xd9\x84\xd8\xa7"), apart = width(font, "\xd9\x84") + width(font, "\xd8\xa7");
    printf("lam-alef %d px wide, lam and alef apart %d px\n", joined, apart);
    if (joined >= apart) {
        printf("FAIL: lam and alef were not joined\n");
        return 1;
    }
    return 0;
}
C
cmake -S "$work/project" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release > "$work/configure.log" 2>&1 ||
  { tail -30 "$work/configure.log"; echo "FAIL: the font libraries do not configure"; exit 1; }
cmake --build "$work/build" -j "${JOBS:-2}" > "$work/build.log" 2>&1 ||
  { grep -E 'error|Error' "$work/build.log" | head -30; echo "FAIL: the font libraries do not build"; exit 1; }
if ldd "$work/build/shape" | grep -E 'libharfbuzz|libfreetype'; then
  echo "FAIL: Debian's shared HarfBuzz or FreeType was linked, not the ones built from the archives"
  exit 1
fi
"$work/build/shape" "$font" || exit 1
echo "SDL2_ttf with HarfBuzz $(basename "${archive[harfbuzz]}") built and shapes"
