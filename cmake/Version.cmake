# The game's version and the commit it was built from, for the log's first lines. The commit is
# read at every build, not at configure time, so a build after a commit names the new one; the
# file is rewritten only when its text changes, so an unchanged commit rebuilds nothing.
set(NC_BUILD_INFO ${CMAKE_BINARY_DIR}/generated/BuildInfo.cpp)
add_custom_target(nc_build_info
  COMMAND ${CMAKE_COMMAND}
          -DNC_SOURCE_DIR=${CMAKE_SOURCE_DIR}
          -DNC_OUTPUT=${NC_BUILD_INFO}
          -DPROJECT_VERSION=${PROJECT_VERSION}
          "-DCMAKE_CXX_COMPILER_ID=${CMAKE_CXX_COMPILER_ID}"
          "-DCMAKE_CXX_COMPILER_VERSION=${CMAKE_CXX_COMPILER_VERSION}"
          -P ${CMAKE_SOURCE_DIR}/cmake/WriteBuildInfo.cmake
  BYPRODUCTS ${NC_BUILD_INFO}
  COMMENT "Reading the commit for the build's log"
  VERBATIM)
