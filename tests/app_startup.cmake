# Start-up, the menu scene and the desktop program's flags and scripts; the end-to-end run of the real
# program under Xvfb.
talvane_test(talvane_app_startup_tests DIRS app/startup LIBS talvane_app)
if(TARGET talvane_app_startup_tests)
    foreach(dep talvane_art talvane_fonts talvane_catalogue talvane_sounds)
        if(TARGET ${dep})
            add_dependencies(talvane_app_startup_tests ${dep})
        endif()
    endforeach()
endif()

# The end-to-end run needs the program and everything it reads.
if(TARGET talvane)
    talvane_test(talvane_e2e_tests DIRS e2e LIBS talvane_platform)
    if(TARGET talvane_e2e_tests)
        add_dependencies(talvane_e2e_tests talvane talvane-console)
        foreach(dep talvane_art talvane_fonts talvane_catalogue talvane_sounds)
            if(TARGET ${dep})
                add_dependencies(talvane_e2e_tests ${dep})
            endif()
        endforeach()
    endif()
endif()
