# The table's views: card views, the grid, seats and their layout, and a rendered table.
talvane_test(talvane_app_view_tests DIRS app/view LIBS talvane_app)
if(TARGET talvane_app_view_tests AND TARGET talvane_fonts)
    add_dependencies(talvane_app_view_tests talvane_fonts)
endif()
