// A URL from a text that must parse, for test inputs only. A text that does
// not parse throws, which fails the test that gave it.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "url/url.hpp"

namespace zeltir::test {

inline url::Url url(std::string_view text) {
  auto parsed = url::parse_optional(text);
  if (!parsed) throw std::invalid_argument("test URL does not parse: " + std::string(text));
  return *std::move(parsed);
}

}  // namespace zeltir::test
