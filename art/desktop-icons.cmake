# The desktop's icon, drawn from the square icon (icon/icon.svg): the hicolor PNG sizes and the
# scalable SVG in ${CMAKE_BINARY_DIR}/icons/hicolor (installed as they are), and the window's
# own icon in the asset folder.
set(DESKTOP_ICON_SVG "${CMAKE_CURRENT_SOURCE_DIR}/icon/icon.svg")
set(DESKTOP_ICON_DIR "${CMAKE_BINARY_DIR}/icons/hicolor")
if(EXISTS "${DESKTOP_ICON_SVG}")
  foreach(side 16 24 32 48 64 128 256 512)
    set(png "${DESKTOP_ICON_DIR}/${side}x${side}/apps/surgery-game.png")
    add_custom_command(
      OUTPUT "${png}"
      COMMAND "${CMAKE_COMMAND}" -E make_directory "${DESKTOP_ICON_DIR}/${side}x${side}/apps"
      COMMAND "${RSVG_CONVERT}" -w ${side} -h ${side} -o "${png}" "${DESKTOP_ICON_SVG}"
      DEPENDS "${DESKTOP_ICON_SVG}"
      COMMENT "icon ${side}x${side}"
      VERBATIM)
    list(APPEND asset_outputs "${png}")
  endforeach()
  add_custom_command(
    OUTPUT "${DESKTOP_ICON_DIR}/scalable/apps/surgery-game.svg"
    COMMAND "${CMAKE_COMMAND}" -E copy "${DESKTOP_ICON_SVG}" "${DESKTOP_ICON_DIR}/scalable/apps/surgery-game.svg"
    DEPENDS "${DESKTOP_ICON_SVG}"
    COMMENT "icon scalable"
    VERBATIM)
  add_custom_command(
    OUTPUT "${ASSET_DIR}/desktop-icon.png"
    COMMAND "${RSVG_CONVERT}" -w 128 -h 128 -o "${ASSET_DIR}/desktop-icon.png" "${DESKTOP_ICON_SVG}"
    DEPENDS "${DESKTOP_ICON_SVG}"
    COMMENT "image desktop-icon.png"
    VERBATIM)
  list(APPEND asset_outputs "${DESKTOP_ICON_DIR}/scalable/apps/surgery-game.svg" "${ASSET_DIR}/desktop-icon.png")
endif()
