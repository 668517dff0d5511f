# The game-complete popup: its areas and layout, the score and notes, the rank rows and the result sharing
# (headless, on the software renderer, with the menu atlas for the share buttons).
talvane_test(talvane_app_result_tests DIRS app/result LIBS talvane_app)
if(TARGET talvane_app_result_tests)
    foreach(dep talvane_art talvane_fonts talvane_catalogue)
        if(TARGET ${dep})
            add_dependencies(talvane_app_result_tests ${dep})
        endif()
    endforeach()
endif()
