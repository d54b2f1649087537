#include "support/sha256_source.hpp"

#include <glib.h>

namespace zeltir::test {

// By another road than the build step: GLib's hex digest, read back into bytes.
std::string sha256_source(std::string_view bytes) {
  gchar* hex = g_compute_checksum_for_data(G_CHECKSUM_SHA256, reinterpret_cast<const guchar*>(bytes.data()),
                                           bytes.size());
  guchar raw[32];
  for (std::size_t i = 0; i < sizeof raw; ++i) {
    raw[i] = static_cast<guchar>(g_ascii_xdigit_value(hex[2 * i]) * 16 + g_ascii_xdigit_value(hex[2 * i + 1]));
  }
  g_free(hex);
  gchar* base64 = g_base64_encode(raw, sizeof raw);
  std::string source = "'sha256-" + std::string(base64) + "'";
  g_free(base64);
  return source;
}

}  // namespace zeltir::test
