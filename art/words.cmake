# The game's words in every language (words/, tools/words.py): for each locale but English,
# assets/<locale>/<name>.png for every word image (and the thermometer's readings where the
# locale writes a decimal comma), drawn from the English SVGs. One command per locale, so the
# languages are drawn in parallel. English stays at assets/<name>.png.
find_program(PYTHON3_GI python3 PATHS /usr/bin NO_DEFAULT_PATH)  # Debian's, with python3-gi
find_program(TESSERACT tesseract)                                  # tesseract-ocr (optional)
set(WORDS_DIR "${CMAKE_CURRENT_SOURCE_DIR}/words")
set(WORDS_WORK "${CMAKE_CURRENT_BINARY_DIR}/words")
file(MAKE_DIRECTORY "${WORDS_WORK}")
file(GLOB word_tables CONFIGURE_DEPENDS "${WORDS_DIR}/*.txt")
# What every language's drawing reads besides its own table.
set(word_sources "${WORDS_DIR}/en.txt" "${WORDS_DIR}/images.txt" "${WORDS_DIR}/faces.txt"
                 "${ART_TOOLS}/words.py" "${ART_TOOLS}/png_pixels.py")
execute_process(
  COMMAND "${PYTHON3}" "${ART_TOOLS}/words.py" manifest "${WORDS_DIR}"
  OUTPUT_VARIABLE listed COMMAND_ERROR_IS_FATAL ANY)
set(word_locales "")
foreach(table IN LISTS word_tables)
  get_filename_component(locale "${table}" NAME_WE)
  if(locale MATCHES "^(images|faces|en)$")
    continue()
  endif()
  list(APPEND word_locales "${locale}")
  string(REGEX MATCHALL "(^|\n)${locale}/[^\n]+" names "${listed}")
  set(outputs "")
  set(english "")
  foreach(name IN LISTS names)
    string(STRIP "${name}" name)
    list(APPEND outputs "${ASSET_DIR}/${name}")
    string(REPLACE "${locale}/" "" plain "${name}")
    list(APPEND english "${ASSET_DIR}/${plain}")
  endforeach()
  list(REMOVE_DUPLICATES english)
  add_custom_command(
    OUTPUT ${outputs} "${WORDS_WORK}/${locale}.json"
    COMMAND "${PYTHON3_GI}" "${ART_TOOLS}/words.py" build "${WORDS_DIR}" "${locale}" "${SVG_DIR}"
            "${ASSET_DIR}" "${WORDS_WORK}" "${RSVG_CONVERT}"
    DEPENDS "${table}" ${word_sources} ${english}
    COMMENT "words in ${locale}"
    VERBATIM)
  list(APPEND asset_outputs ${outputs})
  list(APPEND image_outputs ${outputs})
endforeach()

# The faces for runtime text in the scripts DejaVu Sans lacks (fonts-noto-core).
set(NOTO_DIR "/usr/share/fonts/truetype/noto" CACHE PATH "fonts-noto-core folder")
string(REGEX MATCHALL "fonts/[^\n]+" runtime_fonts "${listed}")
foreach(font IN LISTS runtime_fonts)
  string(STRIP "${font}" font)
  get_filename_component(file "${font}" NAME)
  if(NOT EXISTS "${NOTO_DIR}/${file}")
    message(FATAL_ERROR "${NOTO_DIR}/${file} not found: install fonts-noto-core")
  endif()
  add_custom_command(
    OUTPUT "${ASSET_DIR}/${font}"
    COMMAND "${CMAKE_COMMAND}" -E copy "${NOTO_DIR}/${file}" "${ASSET_DIR}/${font}"
    DEPENDS "${NOTO_DIR}/${file}"
    COMMENT "font ${file}"
    VERBATIM)
  list(APPEND asset_outputs "${ASSET_DIR}/${font}")
endforeach()

# Every language has every English key.
add_test(NAME assets_words_tables_have_every_key
  COMMAND "${PYTHON3}" "${ART_TOOLS}/words.py" tables "${WORDS_DIR}")
# Tesseract reads the words back (tolerant; a language whose pack is missing is skipped).
if(TESSERACT)
  add_test(NAME assets_words_read_back
    COMMAND "${PYTHON3}" "${ART_TOOLS}/words.py" ocr "${WORDS_DIR}" "${ASSET_DIR}" "${WORDS_WORK}"
            "${TESSERACT}")
endif()

# A review sheet per language: review/<locale>/sheet-01.png.
set(word_sheets "")
foreach(locale IN LISTS word_locales)
  list(APPEND word_sheets
    COMMAND "${PYTHON3}" "${ART_TOOLS}/contact_sheets.py" "${ASSET_DIR}/${locale}"
            "${CMAKE_BINARY_DIR}/review/${locale}" "${RSVG_CONVERT}")
endforeach()
