# splashdown_game_library(<name> [USES <libraries>...])
#
# Makes the static library of one game folder (the current source directory). Its include root
# is a build folder holding a single link to that folder, so its own headers resolve as
# "<folder>/X.h" and everything else comes only through the libraries it names in USES, which
# must stand below it. An include of a folder above (or of one it does not name) finds no file
# and fails the build, as the engine's root does for the whole game.
function(splashdown_game_library name)
  cmake_parse_arguments(G "" "" "USES" ${ARGN})
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(root ${CMAKE_BINARY_DIR}/game_include/${name})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  add_library(${name} STATIC)
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PUBLIC ${G_USES} engine)
endfunction()
