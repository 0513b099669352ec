# The game's version and the commit it was built from, for the log's first lines.
execute_process(
  COMMAND git rev-parse --short=12 HEAD
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  OUTPUT_VARIABLE NC_GIT_COMMIT
  OUTPUT_STRIP_TRAILING_WHITESPACE
  ERROR_QUIET)
if(NOT NC_GIT_COMMIT)
  set(NC_GIT_COMMIT "unknown")
endif()
configure_file(${CMAKE_SOURCE_DIR}/engine/core/BuildInfo.cpp.in ${CMAKE_BINARY_DIR}/generated/BuildInfo.cpp @ONLY)
