# Precompiled headers for the targets of many translation units: parsing the
# standard library's heavy headers, and GoogleTest's in test programs, takes
# most of the time of each of their compilations, so each such target parses
# them once. A target of a few sources gains little or loses: with GCC and
# debug information, making the header costs as much as compiling three.
# The tsan preset builds without them (CMAKE_DISABLE_PRECOMPILE_HEADERS), so
# that a source that leaves out an include it needs still fails a build.
# Only unoptimised builds, the test runs', use them: with them GCC 12's
# optimiser warns falsely of bounds in its own string code, and a build
# that is run rather than tested is made once.
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(ZELTIR_PRECOMPILE ON)
else()
  set(ZELTIR_PRECOMPILE OFF)
endif()
set(ZELTIR_STANDARD_HEADERS <algorithm> <chrono> <filesystem> <functional> <memory> <optional> <string>
  <string_view> <utility> <vector>)

# zeltir_precompile_headers(<target> [<header>...]): the standard headers
# and these, for the target's C++ sources.
function(zeltir_precompile_headers target)
  if(NOT ZELTIR_PRECOMPILE)
    return()
  endif()
  set(headers ${ZELTIR_STANDARD_HEADERS} ${ARGN})
  list(TRANSFORM headers REPLACE "^(.+)$" "$<$<COMPILE_LANGUAGE:CXX>:\\1>")
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# zeltir_reuse_precompiled_headers(<target> <from>): the header made for <from>.
function(zeltir_reuse_precompiled_headers target from)
  if(ZELTIR_PRECOMPILE)
    target_precompile_headers(${target} REUSE_FROM ${from})
  endif()
endfunction()

# zeltir_precompile_test_headers(<target> [<header>...]): the same with GoogleTest.
function(zeltir_precompile_test_headers target)
  zeltir_precompile_headers(${target} <gtest/gtest.h> ${ARGN})
endfunction()
