# The control kit: touch behaviour of every control on the stepped clock, and pictures of a demo panel.
talvane_test(talvane_controls_tests DIRS platform/controls LIBS talvane_platform)
if(TARGET talvane_controls_tests)
    add_dependencies(talvane_controls_tests talvane_fonts talvane_art)
endif()
