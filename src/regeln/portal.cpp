#include "regeln/portal.hpp"

#include <string>
#include <variant>

#include "regeln/abbruch.hpp"

namespace regeln {

url::Url Portal::start_url() const {
  // Only the two combinations a browser would write without a port leave it out;
  // "wss" with 443 keeps it in the text and the parser drops it.
  const bool ohne_port = (schema == "https" && port == 443) || (schema == "http" && port == 80);
  std::string text = schema + "://" + host;
  if (!ohne_port) {
    text += ':';
    text += std::to_string(port);
  }
  text += "/";

  auto ergebnis = url::parse(text);
  if (const auto* fehler = std::get_if<url::ParseFailure>(&ergebnis)) {
    detail::abbrechen("Portal-Adresse: " + std::string(fehler->reason));
  }
  return std::get<url::Url>(std::move(ergebnis));
}

bool Portal::ist(const url::Url& u) const {
  if (u.scheme() != schema) return false;
  if (!u.has_host() || u.hostname() != host) return false;
  const auto effektiver_port = u.explicit_port() ? u.explicit_port() : url::Url::default_port(u.scheme());
  if (effektiver_port != port) return false;
  // The parser keeps an empty password as none, so an empty text means "no password".
  return u.username().empty() && u.password().empty();
}

}  // namespace regeln
