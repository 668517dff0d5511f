# What the web build takes from the system, included by the top level under emcmake. Debian's header-only
# libraries are copied into the build tree (the system include folder itself must not be on emscripten's
# path); threads are not used in the page. The asset folder is where the page's file system holds them.
set(TALVANE_WEB_SYSTEM_INCLUDE ${CMAKE_BINARY_DIR}/system-include)
foreach(pair "nlohmann:/usr/include/nlohmann" "stb:/usr/include/stb")
    string(REPLACE ":" ";" parts ${pair})
    list(GET parts 0 name)
    list(GET parts 1 from)
    if(NOT EXISTS ${from})
        message(FATAL_ERROR "${from} is missing: install the packages of scripts/debian-packages.txt")
    endif()
    file(COPY ${from} DESTINATION ${TALVANE_WEB_SYSTEM_INCLUDE})
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${TALVANE_WEB_SYSTEM_INCLUDE})
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# The engine recovers from a broken record by catching its exception; the page keeps that behaviour.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The native build's asset folder (art, catalogue, sounds, fonts), made by `make web` beforehand.
set(TALVANE_WEB_ASSETS "" CACHE PATH "Asset folder of a native build, packed into the page")
if(NOT TALVANE_WEB_ASSETS OR NOT EXISTS ${TALVANE_WEB_ASSETS}/menu2x.json)
    message(FATAL_ERROR "TALVANE_WEB_ASSETS must name a native build's asset folder (make web does this)")
endif()
set(TALVANE_ASSET_DIR /assets)
