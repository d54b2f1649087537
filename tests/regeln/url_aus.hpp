// Test helper: a URL from a text that must parse.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "url/url.hpp"

inline url::Url url_aus(std::string_view text) {
  auto u = url::parse_optional(text);
  EXPECT_TRUE(u.has_value()) << "keine URL: " << text;
  return u ? *u : url::Url{};
}
