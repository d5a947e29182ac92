#!/usr/bin/env bash
# The native library's sources compile for a 64-bit ARM phone: the engine, the game, the SDL
# loop and the Android entries, with clang for aarch64-linux-android26, -Wall -Wextra -Werror.
# Where SDL is concerned the headers are SDL's own (Debian's libsdl2-dev), read as an Android
# build reads them (__ANDROID__ set, so SDL_system.h declares its Android calls), with Debian's
# host configuration header for SDL's C library checks. No NDK can be installed here, so the
# rest are stand-ins: the aarch64 glibc and libstdc++ cross headers for the C and C++ libraries,
# android-liblog-dev's <android/log.h>, android-libnativehelper-dev's <jni.h>. Compile only:
# nothing can be linked for Android here.
# The labels' shaping (direction and script handed to SDL_ttf, each run by itself) and the
# phone's font folder are in the objects. HarfBuzz, which the phone's SDL2_ttf shapes with, is
# compiled too from the pinned source archive (android/sdl-version.properties) where the local
# cache holds it (tests/android/pinned-source.sh; scripts/dev.sh fetches it), against Debian's
# FreeType headers standing in for the FreeType the phone build compiles.
# Usage: compile-aarch64.sh SOURCE_DIR WORK_DIR
set -eu
src=$1 work=$2
clang=$(command -v clang++ || command -v clang++-14) || { echo "clang++ is needed"; exit 1; }
cross=/usr/aarch64-linux-gnu/include
for need in "$cross/stdio.h" "$cross/c++/12/vector" /usr/include/android/android/log.h \
            /usr/include/android/nativehelper/jni.h /usr/include/SDL2/SDL.h /usr/include/pugixml.hpp \
            /usr/include/freetype2/ft2build.h; do
  [ -e "$need" ] || { echo "missing $need (the packages of scripts/dev.sh)"; exit 1; }
done
# Debian's SDL_config.h hands over to an architecture's configuration: the host's stands in,
# less its x86 intrinsics header.
rm -rf "$work/obj"
mkdir -p "$work/include/SDL2" "$work/obj"
real_config=$(find /usr/include -path '*-linux-gnu/SDL2/_real_SDL_config.h' | head -n 1)
[ -n "$real_config" ] || { echo "no SDL configuration header"; exit 1; }
rm -f "$work/include/SDL2/_real_SDL_config.h"  # never write through a link left from before
printf '#include "%s"\n#undef HAVE_IMMINTRIN_H\n' "$real_config" > "$work/include/SDL2/_real_SDL_config.h"
resource=$("$clang" -print-resource-dir)

flags=(--target=aarch64-linux-android26 -std=c++20 -fPIC -Wall -Wextra -Wpedantic -Werror
       -Wno-missing-field-initializers
       -nostdinc -nostdinc++
       -isystem "$cross/c++/12" -isystem "$cross/c++/12/aarch64-linux-gnu" -isystem "$resource/include"
       -isystem "$cross" -isystem /usr/include/android -isystem /usr/include/android/nativehelper
       -isystem "$work/include" -isystem /usr/include/SDL2
       -I "$src")
# pugixml's two headers by themselves: the host's include folder as a whole stays out.
ln -sf /usr/include/pugixml.hpp "$work/include/pugixml.hpp"
ln -sf /usr/include/pugiconfig.hpp "$work/include/pugiconfig.hpp"

# The sources of libsurgerygame.so on Android (the desktop's libcurl transport is not among them).
mapfile -t sources < <(cd "$src" && find engine game platform/sdl platform/android -name '*.cpp' | grep -v '/CurlTransport\.cpp$' | sort
                       echo platform/common/FramePacer.cpp)
[ "$(printf '%s\n' "${sources[@]}" | grep -c 'JniEntries.cpp')" = 1 ] || { echo "the Android entries are missing"; exit 1; }
printf '"%s"\n' "${flags[@]}" > "$work/flags"
compile_one() {  # source -> object, or a FAIL line
  "$clang" @"$work/flags" -c "$src/$1" -o "$work/obj/$(echo "$1" | tr / _).o" || echo "FAIL: $1"
}
export -f compile_one
export clang src work
status=0
count=${#sources[@]}
failed=$(printf '%s\n' "${sources[@]}" | xargs -P "${JOBS:-4}" -I{} bash -c 'compile_one "$1"' _ {} 2>&1 | tee /dev/stderr | grep '^FAIL' || true)
[ -z "$failed" ] || status=1
# The entries SDL's activity and the Java side look up by name are in the objects.
nm "$work/obj/platform_android_JniEntries.cpp.o" | grep -q ' T SDL_main$' || { echo "FAIL: no SDL_main"; status=1; }
nm "$work/obj/platform_android_JniEntries.cpp.o" | grep -q ' T JNI_OnLoad$' || { echo "FAIL: no JNI_OnLoad"; status=1; }
# SDL's own Android declarations were used: SDL_main asks SDL for the app's storage.
nm "$work/obj/platform_android_JniEntries.cpp.o" | grep -q ' U SDL_AndroidGetInternalStoragePath$' ||
  { echo "FAIL: SDL's Android header was not used"; status=1; }
readelf -h "$work/obj/platform_android_JniEntries.cpp.o" | grep -q 'AArch64' || { echo "FAIL: not aarch64 code"; status=1; }
# Labels shape on the phone: each run's direction and script go to SDL_ttf.
for call in TTF_SetFontDirection TTF_SetFontScriptName TTF_OpenFontIndex; do
  nm "$work/obj/engine_scene_Label.cpp.o" | grep -q " U $call$" || { echo "FAIL: labels do not call $call"; status=1; }
done
strings "$work/obj/engine_scene_LabelFaces.cpp.o" | grep -qx '/system/fonts' ||
  { echo "FAIL: the labels' faces do not look in the phone's font folder"; status=1; }

# HarfBuzz as the phone build compiles it: one unit holding all of it, with its FreeType glue
# (the target `freetype` makes HarfBuzz's CMake build define HAVE_FREETYPE).
if archive=$("$src/tests/android/pinned-source.sh" harfbuzz); then
  rm -rf "$work/harfbuzz" && mkdir -p "$work/harfbuzz"
  tar -xJf "$archive" -C "$work/harfbuzz" --strip-components=1 --wildcards '*/src/*'
  hb_flags=(--target=aarch64-linux-android26 -std=c++11 -fPIC -fno-exceptions -fno-rtti -nostdinc -nostdinc++
            -isystem "$cross/c++/12" -isystem "$cross/c++/12/aarch64-linux-gnu" -isystem "$resource/include"
            -isystem "$cross" -isystem /usr/include/freetype2 -DHAVE_FREETYPE=1 -DHAVE_PTHREAD=1)
  if "$clang" "${hb_flags[@]}" -c "$work/harfbuzz/src/harfbuzz.cc" -o "$work/obj/harfbuzz.o"; then
    # What SDL2_ttf calls to shape.
    for call in hb_ft_font_create hb_ft_font_set_load_flags hb_buffer_set_direction hb_buffer_set_script \
                hb_buffer_add_utf8 hb_shape hb_buffer_get_glyph_positions; do
      nm "$work/obj/harfbuzz.o" | grep -q " T $call$" || { echo "FAIL: HarfBuzz has no $call"; status=1; }
    done
    readelf -h "$work/obj/harfbuzz.o" | grep -q 'AArch64' || { echo "FAIL: HarfBuzz is not aarch64 code"; status=1; }
    [ $status = 0 ] && echo "HarfBuzz $(basename "$archive") compiled for aarch64-linux-android26"
  else
    echo "FAIL: HarfBuzz does not compile for aarch64"
    status=1
  fi
else
  echo "HarfBuzz not compiled: its pinned archive is not in the local cache (scripts/dev.sh fetches it)"
fi
[ $status = 0 ] && echo "$count sources compiled for aarch64-linux-android26"
exit $status
