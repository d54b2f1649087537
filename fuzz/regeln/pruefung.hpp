// A broken invariant in a fuzz target: say which, then stop so the fuzzer keeps the input.
#pragma once

#include <cstdio>
#include <cstdlib>

inline void muss_gelten(bool bedingung, const char* was) {
  if (bedingung) return;
  std::fprintf(stderr, "verletzt: %s\n", was);
  std::abort();
}
