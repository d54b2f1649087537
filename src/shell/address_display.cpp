/*
 * Tries shorter and shorter forms of an address and returns the first that fits. The candidates
 * are built from scheme, host and path parts instead of the full text, which keeps user name and
 * password out. Scheme and host stay whole until the last step, where the host loses its front.
 */
#include "shell/address_display.hpp"

#include <algorithm>
#include <string_view>

#include "shell/display_text.hpp"

namespace shell {
namespace {

constexpr std::string_view kEllipsis = "\u2026";

bool fits(const std::string& text, std::size_t max_length) { return character_count(text) <= max_length; }

}  // namespace

std::string address_display(const url::Url& address, std::size_t max_length) {
  if (!address.has_host()) return display_text(address.href(), max_length);
  // The serialiser writes the host in ASCII (punycode, percent-encoded), so
  // bytes count as characters here.
  const std::string origin = std::string(address.scheme()) + "://" + std::string(address.host());
  const std::string_view path = address.pathname();
  const std::string rest = std::string(path) + std::string(address.search()) + std::string(address.hash());
  if (fits(origin + rest, max_length)) return origin + rest;

  const bool more = !address.search().empty() || !address.hash().empty();
  // Without a query or fragment this equals the text just rejected, so it can succeed only when it
  // ends in the ellipsis.
  if (const std::string whole_path = origin + std::string(path) + (more ? std::string(kEllipsis) : ""); fits(whole_path, max_length)) {
    return whole_path;
  }
  const std::size_t slash = path.rfind('/');
  const std::string_view segment = slash == std::string_view::npos ? path : path.substr(slash + 1);
  // For "/a/b" the last slash is at 2 and "/…/" marks the dropped folder; for "/b" it is at 0 and
  // nothing was dropped.
  const std::string folders = slash != std::string_view::npos && slash > 0 ? "/\u2026/" : "/";
  if (const std::string last = origin + folders + std::string(segment); fits(last, max_length)) return last;
  // At least a few characters of the name, else it says nothing.
  constexpr std::size_t kShortestName = 4;
  const std::size_t used = character_count(origin + folders);
  if (!segment.empty() && used + kShortestName <= max_length) {
    return origin + folders + display_text(segment, max_length - used);
  }
  if (fits(origin + "/\u2026", max_length)) return origin + "/\u2026";
  if (fits(origin, max_length)) return origin;
  // The end of the host names who owns it.
  const std::string scheme = std::string(address.scheme()) + "://" + std::string(kEllipsis);
  const std::size_t room = max_length > character_count(scheme) ? max_length - character_count(scheme) : 0;
  const std::string_view host = address.host();
  return scheme + std::string(host.substr(host.size() - std::min(room, host.size())));
}

}  // namespace shell
