# Fails unless the newest release in the AppStream file and the top entry of the Debian
# changelog both name the project's version, so a version bump cannot ship stale notes.
#   cmake -DVERSION=1.0.0 -DMETAINFO=<file> -DCHANGELOG=<file> -P release_version.cmake
file(READ ${METAINFO} metainfo)
string(REGEX MATCH "<release version=\"([^\"]*)\"" _ "${metainfo}")
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  message(FATAL_ERROR "${METAINFO}: newest release is '${CMAKE_MATCH_1}', the project is ${VERSION}")
endif()

file(STRINGS ${CHANGELOG} first_line LIMIT_COUNT 1)
string(REGEX MATCH "^[a-z0-9.+-]+ \\(([^)]*)\\)" _ "${first_line}")
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  message(FATAL_ERROR "${CHANGELOG}: top entry is '${CMAKE_MATCH_1}', the project is ${VERSION}")
endif()
