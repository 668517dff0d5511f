# Ad mediation and own-app promotion: the bridge calls on each platform, the menu's icons and the table's
# text line (headless, on the built assets).
talvane_test(talvane_app_ads_tests DIRS app/ads LIBS talvane_app)
if(TARGET talvane_app_ads_tests)
    foreach(dep talvane_art talvane_fonts talvane_catalogue talvane_sounds)
        if(TARGET ${dep})
            add_dependencies(talvane_app_ads_tests ${dep})
        endif()
    endforeach()
endif()
