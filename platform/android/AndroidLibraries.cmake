# The Android build's libraries, compiled for each ABI from their source releases at the
# versions, URLs and SHA-256 hashes of android/sdl-version.properties. SDL2 is its own shared
# library (libSDL2.so, loaded first by SDL's activity, with SDL's JNI_OnLoad); SDL2_image,
# SDL2_mixer, SDL2_ttf (with FreeType) and pugixml are linked statically into libsurgerygame.so.
# libcurl is not used: HTTP goes through Java.
include(FetchContent)

file(STRINGS ${CMAKE_SOURCE_DIR}/android/sdl-version.properties _pins REGEX "^[a-z0-9_]+\\.[a-z0-9]+=")
foreach(_pin IN LISTS _pins)
  string(REGEX MATCH "^([a-z0-9_]+)\\.([a-z0-9]+)=(.*)$" _ "${_pin}")
  set(PIN_${CMAKE_MATCH_1}_${CMAKE_MATCH_2} "${CMAKE_MATCH_3}")
endforeach()

# Every native library is aligned for 16 KB memory pages, which the store asks of apps for
# Android 15 and later (NDKs before r28 do not do it by themselves).
string(APPEND CMAKE_SHARED_LINKER_FLAGS " -Wl,-z,max-page-size=16384")

function(surgery_game_fetch name)
  set(url ${PIN_${name}_url})
  set(hash ${PIN_${name}_sha256})
  if(NOT url)
    message(FATAL_ERROR "android/sdl-version.properties names no ${name}.url")
  endif()
  if(NOT hash MATCHES "^[0-9a-f]{64}$")
    message(FATAL_ERROR "android/sdl-version.properties has no SHA-256 for ${name} ${PIN_${name}_version}: "
                        "download ${url}, check it against its release signature, and set ${name}.sha256")
  endif()
  FetchContent_Declare(${name} URL ${url} URL_HASH SHA256=${hash} DOWNLOAD_EXTRACT_TIMESTAMP TRUE ${ARGN})
endfunction()

foreach(_lib sdl2 sdl2_image sdl2_mixer sdl2_ttf pugixml)
  surgery_game_fetch(${_lib})
endforeach()
# SDL2_ttf asks for FreeType and HarfBuzz as packages: the ones built here answer.
surgery_game_fetch(freetype OVERRIDE_FIND_PACKAGE)
surgery_game_fetch(harfbuzz OVERRIDE_FIND_PACKAGE)

# SDL2: the shared library the way SDL's Android guide builds it.
set(SDL_SHARED ON CACHE BOOL "" FORCE)
set(SDL_STATIC OFF CACHE BOOL "" FORCE)
set(SDL_TEST OFF CACHE BOOL "" FORCE)
FetchContent_MakeAvailable(sdl2)

# The rest static, with only what the game reads: PNG (stb_image), WAV and MP3 (built-in
# decoders), TrueType fonts.
set(BUILD_SHARED_LIBS OFF)
set(SDL2IMAGE_SAMPLES OFF CACHE BOOL "" FORCE)
set(SDL2IMAGE_VENDORED OFF CACHE BOOL "" FORCE)
set(SDL2IMAGE_BACKEND_STB ON CACHE BOOL "" FORCE)
foreach(_format AVIF JPG JXL TIF WEBP)
  set(SDL2IMAGE_${_format} OFF CACHE BOOL "" FORCE)
endforeach()
set(SDL2MIXER_SAMPLES OFF CACHE BOOL "" FORCE)
set(SDL2MIXER_VENDORED OFF CACHE BOOL "" FORCE)
foreach(_format FLAC MOD MIDI OPUS VORBIS WAVPACK GME)
  set(SDL2MIXER_${_format} OFF CACHE BOOL "" FORCE)
endforeach()
set(SDL2MIXER_MP3 ON CACHE BOOL "" FORCE)
set(SDL2MIXER_MP3_DRMP3 ON CACHE BOOL "" FORCE)
set(SDL2MIXER_MP3_MPG123 OFF CACHE BOOL "" FORCE)
set(PUGIXML_BUILD_TESTS OFF CACHE BOOL "" FORCE)
FetchContent_MakeAvailable(sdl2_image sdl2_mixer pugixml)
include(${CMAKE_CURRENT_LIST_DIR}/AndroidFontLibraries.cmake)

# What the engine links on Android, in place of Debian's packages on the desktop.
add_library(surgery_game_platform_libs INTERFACE)
target_link_libraries(surgery_game_platform_libs INTERFACE SDL2::SDL2 SDL2_image SDL2_mixer SDL2_ttf pugixml::pugixml)
