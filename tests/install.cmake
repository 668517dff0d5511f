# The installed layout: `cmake --install --strip` of this tree into a temporary prefix, checked file by
# file, with the desktop-entry, AppStream and manual-page validators, and a start of the installed game.
if(TARGET talvane)
    add_test(NAME install_layout COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/install/check-install.sh ${CMAKE_BINARY_DIR})
endif()
