# Authored data is copied beside the executables (bin/content) on every build;
# generated data (the stored tracks) is written into the same folder by its tool.
set(SPLASHDOWN_CONTENT_OUT ${CMAKE_BINARY_DIR}/bin/content)
add_custom_target(content ALL
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/content ${SPLASHDOWN_CONTENT_OUT}
  COMMENT "Copying content")
