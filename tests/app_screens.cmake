# The rule, setting and score screens with their host scenes, and their data side (headless, on the software
# renderer, with the real engine on fresh stores).
talvane_test(talvane_app_screens_tests DIRS app/screens LIBS talvane_app)
if(TARGET talvane_app_screens_tests)
    foreach(dep talvane_art talvane_fonts talvane_sounds talvane_catalogue)
        if(TARGET ${dep})
            add_dependencies(talvane_app_screens_tests ${dep})
        endif()
    endforeach()
endif()

# The end-to-end run of the screens: the program under Xvfb, and the console that reads what it stored.
if(TARGET talvane AND TARGET talvane-console)
    talvane_test(talvane_e2e_screens_tests DIRS e2e_screens LIBS talvane_platform)
    if(TARGET talvane_e2e_screens_tests)
        add_dependencies(talvane_e2e_screens_tests talvane talvane-console)
        foreach(dep talvane_art talvane_fonts talvane_catalogue talvane_sounds)
            if(TARGET ${dep})
                add_dependencies(talvane_e2e_screens_tests ${dep})
            endif()
        endforeach()
    endif()
endif()
