# The installed game, laid out as Debian's games policy and the freedesktop specifications want:
#   games/talvane                                  the game (stripped by `cmake --install --strip`)
#   share/games/talvane/                           its assets (catalogues, atlases, sounds, fonts)
#   share/applications/ID.desktop                  the desktop entry
#   share/metainfo/ID.metainfo.xml                 the AppStream metadata
#   share/icons/hicolor/NxN/apps/ID.png            the icon at 16 to 512 pixels, drawn at build time
#   share/man/man6/talvane.6                       the manual page, written from the --help tables
# ID is the reverse-DNS id below. Included from the top CMakeLists after src/, assets/ and tools/.

set(TALVANE_APP_ID com.veskaro.talvane)
set(TALVANE_INSTALL_GAMESDIR games CACHE STRING "Folder of the game's executable, below the prefix")
set(TALVANE_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/games/talvane CACHE STRING
    "Folder of the game's assets, below the prefix (the game looks in ../share/games/talvane of its folder)")
option(TALVANE_SYSTEM_FONTS "Leave the fonts out of the install: the game takes the system's fonts-migmix" OFF)
option(TALVANE_INSTALL_CONSOLE "Install the developer console talvane-console as well" OFF)

set(TALVANE_DESKTOP_SOURCE ${CMAKE_SOURCE_DIR}/src/desktop/${TALVANE_APP_ID}.desktop)
set(TALVANE_METAINFO_SOURCE ${CMAKE_SOURCE_DIR}/src/desktop/${TALVANE_APP_ID}.metainfo.xml)

# Icons of every size, drawn from the icon art by the art generator.
set(TALVANE_ICON_SIZES 16 24 32 48 64 128 256 512)
set(TALVANE_ICON_DIR ${CMAKE_BINARY_DIR}/icons/hicolor)
set(TALVANE_ICONS)
foreach(size ${TALVANE_ICON_SIZES})
    list(APPEND TALVANE_ICONS ${TALVANE_ICON_DIR}/${size}x${size}/apps/${TALVANE_APP_ID}.png)
endforeach()
if(TARGET talvane-artgen)
    add_custom_command(
        OUTPUT ${TALVANE_ICONS}
        COMMAND talvane-artgen --icons ${TALVANE_ICON_DIR} --icon-name ${TALVANE_APP_ID} --font ${TALVANE_ART_FONT}
        DEPENDS talvane-artgen ${TALVANE_ART_FONT}
        COMMENT "Drawing the app icons")
    add_custom_target(talvane_icons ALL DEPENDS ${TALVANE_ICONS})
endif()

# The manual page, from the flag and key tables of the desktop program.
add_executable(talvane-manpage ${CMAKE_SOURCE_DIR}/tools/manpage/main.cpp ${CMAKE_SOURCE_DIR}/src/desktop/CommandLine.cpp)
target_include_directories(talvane-manpage PRIVATE ${CMAKE_SOURCE_DIR}/src)
set(TALVANE_MANPAGE ${CMAKE_BINARY_DIR}/talvane.6)
add_custom_command(
    OUTPUT ${TALVANE_MANPAGE}
    COMMAND talvane-manpage ${TALVANE_MANPAGE}
    DEPENDS talvane-manpage
    COMMENT "Writing the manual page talvane.6")
add_custom_target(talvane_manpage ALL DEPENDS ${TALVANE_MANPAGE})

if(TARGET talvane)
    install(TARGETS talvane RUNTIME DESTINATION ${TALVANE_INSTALL_GAMESDIR})
    set(TALVANE_ASSET_EXCLUDES PATTERN CMakeFiles EXCLUDE PATTERN Makefile EXCLUDE PATTERN cmake_install.cmake
        EXCLUDE PATTERN CTestTestfile.cmake EXCLUDE)
    if(TALVANE_SYSTEM_FONTS)
        list(APPEND TALVANE_ASSET_EXCLUDES PATTERN fonts EXCLUDE)
    endif()
    install(DIRECTORY ${TALVANE_ASSET_DIR}/ DESTINATION ${TALVANE_INSTALL_DATADIR} ${TALVANE_ASSET_EXCLUDES})
    install(FILES ${TALVANE_DESKTOP_SOURCE} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${TALVANE_METAINFO_SOURCE} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    foreach(size ${TALVANE_ICON_SIZES})
        install(FILES ${TALVANE_ICON_DIR}/${size}x${size}/apps/${TALVANE_APP_ID}.png
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    endforeach()
    install(FILES ${TALVANE_MANPAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endif()
if(TALVANE_INSTALL_CONSOLE AND TARGET talvane-console)
    install(TARGETS talvane-console RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
