// The URL API getters, https://url.spec.whatwg.org/#urlutils-members
#include "url/url.hpp"

namespace url {

std::string_view Url::scheme() const { return std::string_view(href_).substr(0, scheme_end_); }

std::string_view Url::protocol() const { return std::string_view(href_).substr(0, scheme_end_ + 1); }

std::string_view Url::username() const {
  return std::string_view(href_).substr(username_begin_, username_end_ - username_begin_);
}

std::string_view Url::password() const {
  return std::string_view(href_).substr(password_begin_, password_end_ - password_begin_);
}

// The host and, when there is one, ":" and the port, which directly follow it.
std::string_view Url::host() const {
  const std::uint32_t end = port_ ? path_begin_ : host_end_;
  return std::string_view(href_).substr(host_begin_, end - host_begin_);
}

std::string_view Url::hostname() const { return std::string_view(href_).substr(host_begin_, host_end_ - host_begin_); }

std::string_view Url::port() const {
  if (!port_) return {};
  return std::string_view(href_).substr(host_end_ + 1, path_begin_ - host_end_ - 1);
}

std::string_view Url::pathname() const {
  return std::string_view(href_).substr(path_begin_, query_begin_ - path_begin_);
}

// "" for no query and for an empty one, else "?" and the query.
std::string_view Url::search() const {
  if (fragment_begin_ - query_begin_ <= 1) return {};
  return std::string_view(href_).substr(query_begin_, fragment_begin_ - query_begin_);
}

// "" for no fragment and for an empty one, else "#" and the fragment.
std::string_view Url::hash() const {
  if (href_.size() - fragment_begin_ <= 1) return {};
  return std::string_view(href_).substr(fragment_begin_);
}

std::optional<std::uint16_t> Url::default_port(std::string_view scheme) {
  if (scheme == "http" || scheme == "ws") return 80;
  if (scheme == "https" || scheme == "wss") return 443;
  if (scheme == "ftp") return 21;
  return std::nullopt;
}

std::optional<Url> parse_optional(std::string_view input) {
  auto result = parse(input);
  if (auto* parsed = std::get_if<Url>(&result)) return std::move(*parsed);
  return std::nullopt;
}

}  // namespace url
