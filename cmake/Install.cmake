# What `cmake --install` puts where, as a Linux game is laid out, and the Debian package CPack
# makes of it (`cpack -G DEB` in the build folder; scripts/package builds and checks it).
#   bin/ninechapters, bin/ninechapters-content-check, bin/ninechapters-settings
#   share/ninechapters/                    the content (found from bin/ by the game and the tools)
#   share/applications/APP_ID.desktop, share/metainfo/APP_ID.metainfo.xml
#   share/icons/hicolor/NxN/apps/APP_ID.png, share/icons/hicolor/scalable/apps/APP_ID.svg
#   share/doc/ninechapters/copyright       the licence

# The build names its programs for the source tree (bin/game, bin/settings); installed beside
# every other program on the system they carry the game's name. A renamed copy is not a target
# of install(TARGETS), so stripping (`cmake --install --strip`, CPack's) is done here.
function(nc_install_program target name)
  install(PROGRAMS $<TARGET_FILE:${target}> DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME ${name})
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_STRIP}\"
                      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${name}\"
                      COMMAND_ERROR_IS_FATAL ANY)
    endif()")
endfunction()

nc_install_program(game_app ninechapters)
nc_install_program(tool_content-check ninechapters-content-check)
nc_install_program(tool_settings ninechapters-settings)

install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${NC_INSTALL_CONTENT_DIR})

configure_file(${CMAKE_SOURCE_DIR}/packaging/ninechapters.desktop.in
               ${CMAKE_BINARY_DIR}/packaging/${NC_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/ninechapters.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${NC_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${NC_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${NC_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The icons are drawn by tools/art/make_icon.py into the content, where the window finds them.
foreach(size 16 32 48 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/content/icons/icon_${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${NC_APP_ID}.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/content/icons/icon.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${NC_APP_ID}.svg)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/ninechapters
        RENAME copyright)

set(NC_PACKAGE_MAINTAINER "Nine Chapters developers <maintainers@ninechapters.invalid>"
    CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ninechapters)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Nine Chapters developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "first-person fantasy action role-playing game")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${NC_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The summary is the description's first line; these lines follow it, kept short as Debian's
# tools show them.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Nine Chapters is a single-player first-person fantasy action role-playing\n"
       "game, being built: today one scene is walked in first person with its HUD,\n"
       "items are taken into a weight-limited inventory, and a character sheet\n"
       "shows the hero.\n"
       "\n"
       "This package holds the game (ninechapters), its content and its tools: the\n"
       "content checker (ninechapters-content-check) and the stored-settings tool\n"
       "(ninechapters-settings).")
# The libraries the programs link, read from them by dpkg-shlibdeps; the font is opened by name
# and the OpenSceneGraph plugins (pictures, models, text) come with the library's package.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
