# The browser build's libraries: SDL2, SDL2_ttf, FreeType, Box2D, fmt and SQLite compiled for
# WebAssembly by scripts/web-deps into SPLASHDOWN_WEB_PREFIX, and the header-only libraries
# (glm, nlohmann/json, CLI11, stb) from Debian's packages. The targets carry the desktop build's
# names, so the rest of the project links them alike.
set(SPLASHDOWN_WEB_PREFIX "" CACHE PATH "Prefix of the libraries built for the browser (scripts/web-deps)")
if(NOT EXISTS "${SPLASHDOWN_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "SPLASHDOWN_WEB_PREFIX must name the prefix scripts/web-deps prints")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${SPLASHDOWN_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${SPLASHDOWN_WEB_PREFIX}")

# Named one by one: emscripten's own tree has an SDL2 package that would pull its SDL port in.
set(SDL2_DIR ${SPLASHDOWN_WEB_PREFIX}/lib/cmake/SDL2 CACHE PATH "" FORCE)
set(SDL2_ttf_DIR ${SPLASHDOWN_WEB_PREFIX}/lib/cmake/SDL2_ttf CACHE PATH "" FORCE)
set(fmt_DIR ${SPLASHDOWN_WEB_PREFIX}/lib/cmake/fmt CACHE PATH "" FORCE)
set(box2d_DIR ${SPLASHDOWN_WEB_PREFIX}/lib/cmake/box2d CACHE PATH "" FORCE)
find_package(fmt REQUIRED CONFIG)
find_package(box2d 2.4 REQUIRED CONFIG)
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SQLite3 REQUIRED)
if(NOT TARGET SDL2_ttf::SDL2_ttf)
  add_library(SDL2_ttf::SDL2_ttf ALIAS SDL2_ttf::SDL2_ttf-static)
endif()

# Only these folders of the host's headers are seen, never /usr/include as a whole (its C library
# headers are not the browser's).
set(host_headers ${CMAKE_BINARY_DIR}/host_headers)
file(MAKE_DIRECTORY ${host_headers})
foreach(folder glm nlohmann CLI stb)
  find_path(${folder}_HOST_DIR ${folder} PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  file(CREATE_LINK ${${folder}_HOST_DIR}/${folder} ${host_headers}/${folder} SYMBOLIC)
endforeach()
foreach(target glm::glm nlohmann_json::nlohmann_json CLI11::CLI11)
  add_library(${target} INTERFACE IMPORTED)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${host_headers})
endforeach()
# Debian ships stb's code compiled for the host only; the PNG writer is compiled here.
set(stb_code ${CMAKE_BINARY_DIR}/stb_image_write.c)
file(WRITE ${stb_code} "#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image_write.h>\n")
add_library(web_stb STATIC ${stb_code})
target_include_directories(web_stb SYSTEM PUBLIC ${host_headers}/stb)
add_library(PkgConfig::STB ALIAS web_stb)

# WebAssembly exceptions in every object alike (the libraries were built with them too). Clang 14
# warns that the coroutine types of this libc++ will move to std (engine/routine/Coroutine.h).
add_compile_options(-fwasm-exceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)

# Debian's emscripten finds its linker's JavaScript tools (acorn) through NODE_PATH.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
