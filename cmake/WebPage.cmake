# The browser build's page: SPLASHDOWN_WEB_PAGE_DIR receives index.html, splashdown.js and .wasm,
# and splashdown.data with its loader (the content and the interface fonts, packed).
set(SPLASHDOWN_WEB_PAGE_DIR ${CMAKE_BINARY_DIR}/page CACHE PATH "Folder of the browser build's page")
set(page ${SPLASHDOWN_WEB_PAGE_DIR})

set_target_properties(splashdown PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${page} SUFFIX .js)
# SDL's audio resumes the browser's audio context on the first touch, click or key; the names
# go through a file, out of reach of the shell's $.
set(library_functions ${CMAKE_BINARY_DIR}/library_functions.json)
file(WRITE ${library_functions} "[\"$autoResumeAudioContext\", \"$dynCall\"]")
target_link_options(splashdown PRIVATE
  -sENVIRONMENT=web
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sFETCH=1
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  # The page's probes sit in an object nothing else pulls from the engine's archive.
  -sEXPORTED_FUNCTIONS=_main,_PageProbePreferenceInt,_PageProbeViewportX,_PageProbeTimeScale,_PageProbeFrameMicros,_PageProbeIsSavingToBrowser
  -sEXPORTED_RUNTIME_METHODS=ccall
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${library_functions}
  --pre-js ${CMAKE_SOURCE_DIR}/web/splashdown-pre.js)
set_property(TARGET splashdown APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/splashdown-pre.js)

# The track builder runs under node at build time, on the real files, with its code inside its
# script (this emscripten would fetch a separate .wasm by URL under node 18 and later); plain node: the option
# emcmake adds for threads is one that current node refuses).
find_program(SPLASHDOWN_NODE NAMES node nodejs REQUIRED NO_CMAKE_FIND_ROOT_PATH)
target_link_options(track_builder PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sSINGLE_FILE=1)
set_target_properties(track_builder PROPERTIES CROSSCOMPILING_EMULATOR ${SPLASHDOWN_NODE})

# The interface fonts go at the paths the engine looks for them on Debian.
set(web_fonts)
foreach(font comfortaa/Comfortaa-Bold.ttf dejavu/DejaVuSans-Bold.ttf)
  set(file /usr/share/fonts/truetype/${font})
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "${file} is missing (scripts/setup installs the fonts)")
  endif()
  list(APPEND web_fonts --preload ${file}@${file})
endforeach()

add_custom_target(web_page ALL
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/web/index.html ${page}/index.html
  COMMAND ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager ${page}/splashdown.data
          --preload ${SPLASHDOWN_CONTENT_OUT}@/content ${web_fonts}
          --js-output=${page}/splashdown-data.js --no-node
  COMMENT "Packing the page's content"
  VERBATIM)
add_dependencies(web_page content stored_tracks splashdown)
