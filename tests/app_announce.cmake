# The table's announcements: the start label, forbidden finishes, the seat rank labels, the labels after a
# game skip and the results popup (headless, on the real engine, with a stepped clock).
talvane_test(talvane_app_announce_tests DIRS app/announce LIBS talvane_app)
if(TARGET talvane_app_announce_tests)
    foreach(dep talvane_art talvane_fonts talvane_catalogue talvane_sounds)
        if(TARGET ${dep})
            add_dependencies(talvane_app_announce_tests ${dep})
        endif()
    endforeach()
endif()
