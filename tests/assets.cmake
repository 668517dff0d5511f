# Checks of the generated art, the sound files and the English catalogue, run on the build's own outputs.
pkg_check_modules(TALVANE_TEST_MIXER REQUIRED IMPORTED_TARGET sdl2 SDL2_mixer)
talvane_test(talvane_asset_tests DIRS assets LIBS talvane_artgen_core PkgConfig::TALVANE_TEST_MIXER)
if(TARGET talvane_asset_tests)
    add_dependencies(talvane_asset_tests talvane_art talvane_sounds talvane_catalogue)
    target_compile_definitions(talvane_asset_tests PRIVATE TALVANE_ART_FONT="${TALVANE_ART_FONT}")
endif()
