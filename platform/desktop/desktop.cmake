# The desktop game's extras: the demo's scripts beside the assets, and `cmake --install`
# (the game, its assets, the demo, a desktop entry, the software centres' metainfo and the
# hicolor icons), so that the installed game runs from any folder (it finds
# ../share/surgery-game/assets).
include(GNUInstallDirs)

# The links out of the game (more games, the privacy policy, the store page to rate the game)
# are defined once, for the phone: the Android app's links.xml and application id. The desktop
# takes its defaults from them, into a generated header.
set(android_links ${CMAKE_SOURCE_DIR}/android/app/src/main/res/values/links.xml)
set(android_app_build ${CMAKE_SOURCE_DIR}/android/app/build.gradle)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${android_links} ${android_app_build})
file(READ ${android_links} links_xml)
foreach(link more_games privacy_policy store_page_prefix)
  if(NOT links_xml MATCHES "<string name=\"link_${link}\"[^>]*>([^<]*)</string>")
    message(FATAL_ERROR "${android_links} has no <string name=\"link_${link}\">")
  endif()
  string(REPLACE "&amp;" "&" value "${CMAKE_MATCH_1}")
  if(value MATCHES "[\"\\]")
    message(FATAL_ERROR "${android_links}: link_${link} '${value}' holds a character the desktop does not take")
  endif()
  string(TOUPPER ${link} name)
  set(SURGERY_GAME_LINK_${name} "${value}")
endforeach()
file(READ ${android_app_build} app_build)
if(NOT app_build MATCHES "applicationId[ \t]+'([A-Za-z0-9_.]+)'")
  message(FATAL_ERROR "${android_app_build} names no applicationId")
endif()
set(SURGERY_GAME_ANDROID_APPLICATION_ID ${CMAKE_MATCH_1})
configure_file(${CMAKE_SOURCE_DIR}/platform/desktop/LinkDefaults.h.in
               ${CMAKE_BINARY_DIR}/generated/platform/desktop/LinkDefaults.h @ONLY)
target_include_directories(desktop PRIVATE ${CMAKE_BINARY_DIR}/generated)

set(SURGERY_GAME_DEMO_SCRIPTS
    ${CMAKE_SOURCE_DIR}/tests/e2e/stomach-surgery.script
    ${CMAKE_SOURCE_DIR}/tests/e2e/kidney-surgery.script
    ${CMAKE_SOURCE_DIR}/tests/e2e/lungs-surgery.script)
set(demo_outputs "")
foreach(script IN LISTS SURGERY_GAME_DEMO_SCRIPTS)
  get_filename_component(name ${script} NAME)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/demo/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${script} ${CMAKE_BINARY_DIR}/demo/${name}
    DEPENDS ${script}
    COMMENT "demo ${name}"
    VERBATIM)
  list(APPEND demo_outputs ${CMAKE_BINARY_DIR}/demo/${name})
endforeach()
add_custom_target(demo_scripts ALL DEPENDS ${demo_outputs})
add_dependencies(surgery-game demo_scripts)

install(TARGETS surgery-game RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${SURGERY_GAME_ASSET_DIR} DESTINATION ${CMAKE_INSTALL_DATADIR}/surgery-game)
install(FILES ${SURGERY_GAME_DEMO_SCRIPTS} DESTINATION ${CMAKE_INSTALL_DATADIR}/surgery-game/demo)
install(FILES ${CMAKE_SOURCE_DIR}/platform/desktop/surgery-game.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
set(SURGERY_GAME_METAINFO ${CMAKE_SOURCE_DIR}/platform/desktop/com.surgerygame.SurgeryGame.metainfo.xml)
install(FILES ${SURGERY_GAME_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons OPTIONAL)

# The metainfo passes the software centres' own check (package appstream; no network).
if(SURGERY_GAME_TESTS)
  add_test(NAME appstream.metainfo_validates COMMAND appstreamcli validate --no-net ${SURGERY_GAME_METAINFO})
endif()
