# Warnings as errors for our own targets only (third-party headers are system includes).
# GCC 12's -Wrestrict misfires inside libstdc++'s string code at -O3, so it is left out.
function(zeltir_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
    -Wno-sign-conversion $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict> -Werror)
endfunction()
