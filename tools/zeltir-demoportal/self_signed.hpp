// A certificate for 127.0.0.1 with a key made on the spot and signed by
// itself: the server can speak TLS, and no client trusts it.
#pragma once

#include <gio/gio.h>

#include <string>

namespace demoportal {

// A new reference, or nullptr with `error` set.
GTlsCertificate* self_signed_certificate(std::string& error);

}  // namespace demoportal
