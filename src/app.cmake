# talvane_app: scenes, views, popups and the shared app state (everything above the platform layer),
# and the game executable once its entry point exists.
file(GLOB_RECURSE TALVANE_APP_SOURCES CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/common/*.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/ane/*.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/framework/*.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/game/*.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/utils/*.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/desktop/*.cpp)
list(FILTER TALVANE_APP_SOURCES EXCLUDE REGEX ".*/common/(gettext/.*|Rand\\.cpp)$")
file(GLOB TALVANE_APP_TOP_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
list(FILTER TALVANE_APP_TOP_SOURCES EXCLUDE REGEX ".*/main\\.cpp$")
list(APPEND TALVANE_APP_SOURCES ${TALVANE_APP_TOP_SOURCES})
if(TALVANE_APP_SOURCES AND TARGET talvane_platform)
    add_library(talvane_app STATIC ${TALVANE_APP_SOURCES})
    target_include_directories(talvane_app PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(talvane_app PUBLIC talvane_engine talvane_platform)
    target_compile_definitions(talvane_app PUBLIC TALVANE_ASSET_DIR_DEFAULT="${TALVANE_ASSET_DIR}")
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
        add_executable(talvane ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
        target_link_libraries(talvane PRIVATE talvane_app)
        set_target_properties(talvane PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
    endif()
endif()
