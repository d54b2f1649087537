// The "'sha256-…'" source expression of a script, as a security policy lists
// it. The tests compute it here, apart from the page build step, so that a
// fault in the build's own digest cannot hide behind an identical one.
#pragma once

#include <string>
#include <string_view>

namespace zeltir::test {

// "'sha256-<Base64 of the SHA-256 digest of `bytes`>'".
std::string sha256_source(std::string_view bytes);

}  // namespace zeltir::test
