# SDL2_ttf with FreeType and HarfBuzz, static, from the source archives declared before this
# file is included (FetchContent names freetype and harfbuzz, each declared with
# OVERRIDE_FIND_PACKAGE, and sdl2_ttf), after SDL2. The Android build includes it from
# AndroidLibraries.cmake; tests/android/font-libraries-build.sh builds it on this machine.
set(BUILD_SHARED_LIBS OFF)
set(FT_DISABLE_BZIP2 ON CACHE BOOL "" FORCE)
set(FT_DISABLE_PNG ON CACHE BOOL "" FORCE)
set(FT_DISABLE_HARFBUZZ ON CACHE BOOL "" FORCE)
set(FT_DISABLE_BROTLI ON CACHE BOOL "" FORCE)
set(FT_DISABLE_ZLIB ON CACHE BOOL "" FORCE)
FetchContent_MakeAvailable(freetype)
add_library(Freetype::Freetype ALIAS freetype)
# HarfBuzz after FreeType: seeing the target `freetype`, its CMake build compiles its FreeType
# glue (hb-ft, which SDL2_ttf shapes through) and links it. Only the shaping library: no
# subsetter, no tools, no ICU or GLib (HarfBuzz's own Unicode tables serve).
set(HB_BUILD_SUBSET OFF CACHE BOOL "" FORCE)
set(HB_BUILD_UTILS OFF CACHE BOOL "" FORCE)
foreach(_option GLIB ICU GRAPHITE2 GOBJECT INTROSPECTION)
  set(HB_HAVE_${_option} OFF CACHE BOOL "" FORCE)
endforeach()
FetchContent_MakeAvailable(harfbuzz)
add_library(harfbuzz::harfbuzz ALIAS harfbuzz)
set(SDL2TTF_SAMPLES OFF CACHE BOOL "" FORCE)
set(SDL2TTF_VENDORED OFF CACHE BOOL "" FORCE)
set(SDL2TTF_HARFBUZZ ON CACHE BOOL "" FORCE)
FetchContent_MakeAvailable(sdl2_ttf)
