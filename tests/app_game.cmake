# The game table: animation sequencing, the scene controller, selection and the action buttons.
talvane_test(talvane_app_game_tests DIRS app/game LIBS talvane_app)
