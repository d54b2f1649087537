// A small JSON reader for the URL test data: just enough for objects, arrays,
// strings, numbers, booleans and null. Strings come out as UTF-8; a lone
// surrogate escape becomes U+FFFD, as a JavaScript USVString conversion does.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace url_test {

struct Json {
  enum class Type { Null, Bool, Number, String, Array, Object };
  Type type = Type::Null;
  bool boolean = false;
  std::string string;
  std::vector<Json> array;
  std::map<std::string, Json> object;

  // The member `key` of an object, or nullptr.
  const Json* find(const std::string& key) const;
};

// Throws std::runtime_error with the offset on malformed text.
Json parse_json(std::string_view text);

}  // namespace url_test
