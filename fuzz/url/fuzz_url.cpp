// Any bytes: the parser must not crash, and parsing is idempotent on its own
// output: serialise(parse(serialise(parse(x)))) == serialise(parse(x)).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "url/url.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const auto first = url::parse_optional(input);
  if (!first) return 0;
  // Every getter is a view into the serialisation.
  const std::string_view parts[] = {first->protocol(), first->username(), first->password(),
                                    first->host(),     first->hostname(), first->port(),
                                    first->pathname(), first->search(),   first->hash()};
  const char* const begin = first->href().data();
  const char* const end = begin + first->href().size();
  for (const auto part : parts) {
    if (!part.empty() && (part.data() < begin || part.data() + part.size() > end)) std::abort();
  }
  const auto second = url::parse_optional(first->href());
  if (!second || second->href() != first->href()) std::abort();
  (void)url::form_urlencode(input);
  return 0;
}
