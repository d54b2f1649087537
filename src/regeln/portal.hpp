// The customer portal's address: the single authority on where the portal
// starts and which URLs belong to it. Pure: no I/O, no shared state.
#pragma once

#include <cstdint>
#include <string>

#include "url/url.hpp"

namespace regeln {

struct Portal {
  std::string schema;  // lower case, as the URL parser writes it
  std::string host;    // the parser's canonical form (lower case, ASCII)
  std::uint16_t port = 0;

  // The built-in portal from the build-time settings; nothing at run time changes it.
  static Portal standard();

  // The start URL, always with the root path. A build-time value that does not
  // parse ends the process at once ("Portal-Adresse…" on stderr, abort).
  url::Url start_url() const;

  // True when `u` belongs to the portal: same scheme, host and effective port,
  // no user name, no password. Path, query and fragment are never looked at.
  bool ist(const url::Url& u) const;

  friend bool operator==(const Portal&, const Portal&) = default;
};

}  // namespace regeln
