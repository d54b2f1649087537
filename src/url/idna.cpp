// -> domain parser ToASCII, https://url.spec.whatwg.org/#concept-domain-to-ascii
#include "url/idna.hpp"

#include <unicode/uidna.h>

#include <climits>

namespace url::detail {
namespace {

// CheckBidi and CheckJoiners true, Transitional_Processing false.
// UseSTD3ASCIIRules false: no UIDNA_USE_STD3_RULES (the URL parser forbids its
// own smaller set of code points afterwards).
constexpr uint32_t kOptions = UIDNA_CHECK_BIDI | UIDNA_CHECK_CONTEXTJ | UIDNA_NONTRANSITIONAL_TO_ASCII |
                              UIDNA_NONTRANSITIONAL_TO_UNICODE;

// ICU always reports these, but with CheckHyphens and VerifyDnsLength false
// they are not errors.
constexpr uint32_t kIgnoredErrors = UIDNA_ERROR_EMPTY_LABEL | UIDNA_ERROR_LABEL_TOO_LONG |
                                    UIDNA_ERROR_DOMAIN_NAME_TOO_LONG | UIDNA_ERROR_LEADING_HYPHEN |
                                    UIDNA_ERROR_TRAILING_HYPHEN | UIDNA_ERROR_HYPHEN_3_4;

// One unmodifiable UTS #46 instance for the whole process; its conversions
// only read it, so threads share it. Deliberately never closed: a plain
// pointer has no destructor for a detached thread to race with at exit.
const UIDNA* uts46() {
  static const UIDNA* const instance = [] {
    UErrorCode error = U_ZERO_ERROR;
    const UIDNA* idna = uidna_openUTS46(kOptions, &error);
    return U_SUCCESS(error) ? idna : nullptr;
  }();
  return instance;
}

}  // namespace

// NOTE: ICU refuses a label longer than its Punycode limit (U_INPUT_TOO_LONG_ERROR)
// even with VerifyDnsLength false; such a host fails to parse.
bool append_domain_to_ascii(std::string& out, std::string_view domain) {
  const UIDNA* idna = uts46();
  if (idna == nullptr || domain.size() > INT32_MAX / 4) return false;
  const auto length = static_cast<int32_t>(domain.size());
  const std::size_t start = out.size();
  // A first guess that fits nearly every name; ICU tells the real size if not.
  int32_t capacity = length * 2 + 16;
  for (int attempt = 0; attempt < 2; ++attempt) {
    out.resize(start + static_cast<std::size_t>(capacity));
    UIDNAInfo info = UIDNA_INFO_INITIALIZER;
    UErrorCode error = U_ZERO_ERROR;
    const int32_t written =
        uidna_nameToASCII_UTF8(idna, domain.data(), length, out.data() + start, capacity, &info, &error);
    if (error == U_BUFFER_OVERFLOW_ERROR && attempt == 0) {
      capacity = written;
      continue;
    }
    if (U_FAILURE(error) || (info.errors & ~kIgnoredErrors) != 0) return false;
    out.resize(start + static_cast<std::size_t>(written));
    return true;
  }
  return false;
}

}  // namespace url::detail
