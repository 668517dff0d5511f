# The rule, setting and score screens with their host scenes, and their data side (headless, on the software
# renderer, with the real engine on fresh stores).
talvane_test(talvane_app_screens_tests DIRS app/screens LIBS talvane_app)
if(TARGET talvane_app_screens_tests)
    foreach(dep talvane_art talvane_fonts talvane_sounds talvane_catalogue talvane_theme)
        if(TARGET ${dep})
            add_dependencies(talvane_app_screens_tests ${dep})
        endif()
    endforeach()
endif()
