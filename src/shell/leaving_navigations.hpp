// Which address a top-level navigation that the document filter blocked was
// going to. The web view names the load's first address when it fails, also
// after a redirect, and its policy decisions do not say which frame they are
// for: so the decisions that sent a navigation away are kept, and the failure
// is matched against them.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>

#include "url/url.hpp"

namespace shell {

class LeavingNavigations {
 public:
  // A navigation the hook sent away, of a frame or of the window, after a
  // redirect or not; the web view lets it go on into the document filter.
  void sent_away(const url::Url& target, bool redirect);

  // The window's own load started: a redirect sent away before it was not its.
  void window_load_started();

  // The window's own navigation, first requested as `first`, was blocked by
  // the filter: its target is `first` itself when that was sent away, else
  // the last redirect target sent away. Forgets what was kept.
  std::optional<url::Url> blocked(const url::Url& first);

 private:
  struct SentAway {
    url::Url target;
    bool redirect;
  };
  // A page with many frames sends many away; only the latest can be the
  // window's own.
  static constexpr std::size_t kKept = 32;
  std::deque<SentAway> kept_;  // oldest first
};

}  // namespace shell
