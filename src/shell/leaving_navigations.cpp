/*
 * Keeps the latest navigations sent away in a bounded queue, which a blocked load searches from
 * the newest end and then empties, match or not.
 */
#include "shell/leaving_navigations.hpp"

#include <algorithm>
#include <utility>

namespace shell {

void LeavingNavigations::sent_away(const url::Url& target, bool redirect) {
  if (kept_.size() == kKept) kept_.pop_front();
  kept_.push_back({target, redirect});
}

void LeavingNavigations::window_load_started() {
  std::erase_if(kept_, [](const SentAway& s) { return s.redirect; });
}

std::optional<url::Url> LeavingNavigations::blocked(const url::Url& first) {
  std::optional<url::Url> target;
  const auto newest_first = [&](auto&& matches) {
    const auto it = std::find_if(kept_.rbegin(), kept_.rend(), matches);
    if (it != kept_.rend()) target = it->target;
  };
  // An exact address match goes before any redirect, even a newer one. Comparing href() compares
  // the whole serialized address.
  newest_first([&](const SentAway& s) { return !s.redirect && s.target.href() == first.href(); });
  if (!target) newest_first([](const SentAway& s) { return s.redirect; });
  kept_.clear();
  return target;
}

}  // namespace shell
