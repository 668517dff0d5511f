# Time, tweens, audio and services of the platform layer; the app-side helpers built on them.
talvane_test(talvane_platform_runtime_tests
    DIRS platform/time platform/tween platform/audio platform/services
    LIBS talvane_platform)
talvane_test(talvane_app_runtime_tests DIRS app/common app/ane LIBS talvane_app)
