# The table scene's lifecycle: pause and resume, hide and show, the Back key, saving after every turn and
# the restore of a saved game in each engine state (headless, on the real engine).
talvane_test(talvane_app_lifecycle_tests DIRS app/lifecycle LIBS talvane_app)
if(TARGET talvane_app_lifecycle_tests AND TARGET talvane_fonts)
    add_dependencies(talvane_app_lifecycle_tests talvane_fonts)
endif()
