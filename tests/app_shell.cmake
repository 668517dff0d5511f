# The scene framework, popups and buttons, and the shared app state (headless, on the software renderer).
talvane_test(talvane_app_shell_tests DIRS app/framework app/ui app/shared LIBS talvane_app)
if(TARGET talvane_app_shell_tests)
    foreach(dep talvane_art talvane_fonts talvane_sounds)
        if(TARGET ${dep})
            add_dependencies(talvane_app_shell_tests ${dep})
        endif()
    endforeach()
endif()
