# Display tree, renderer, text, assets, input and screenshots.
talvane_test(talvane_display_tests DIRS platform/display platform/sdl LIBS talvane_platform)
if(TARGET talvane_display_tests AND TARGET talvane_fonts)
    add_dependencies(talvane_display_tests talvane_fonts)
endif()
