# Writes NC_OUTPUT from engine/core/BuildInfo.cpp.in with the commit checked out in NC_SOURCE_DIR
# (run by the build with cmake -P; see Version.cmake). configure_file leaves a file whose text
# is unchanged alone, so nothing that depends on it is rebuilt.
execute_process(
  COMMAND git rev-parse --short=12 HEAD
  WORKING_DIRECTORY ${NC_SOURCE_DIR}
  OUTPUT_VARIABLE NC_GIT_COMMIT
  OUTPUT_STRIP_TRAILING_WHITESPACE
  ERROR_QUIET)
if(NOT NC_GIT_COMMIT)
  set(NC_GIT_COMMIT "unknown")
endif()
configure_file(${NC_SOURCE_DIR}/engine/core/BuildInfo.cpp.in ${NC_OUTPUT} @ONLY)
