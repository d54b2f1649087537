// Readable names for the cases of a parameterized test: the last argument of
// INSTANTIATE_TEST_SUITE_P. ctest lists a case as Suite.Test/<name> instead
// of a dump of its bytes.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace zeltir::test {

// A case's own `name` field: letters, digits and "_" only, unique in its table.
struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return std::string(info.param.name);
  }
};

}  // namespace zeltir::test
