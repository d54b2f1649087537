#include "shell/page_dialogs.hpp"

#include <cassert>
#include <utility>

namespace shell {

MutedAnswer muted_answer(PageDialogKind kind) {
  switch (kind) {
    case PageDialogKind::LeaveQuestion: return MutedAnswer::Leave;
    case PageDialogKind::Alert:
    case PageDialogKind::Confirm:
    case PageDialogKind::Prompt:
    case PageDialogKind::SignIn:
    case PageDialogKind::Print: return MutedAnswer::Dismissed;
  }
  assert(false && "a page's dialog is of one of its kinds");
  return MutedAnswer::Dismissed;
}

PageDialogs::PageDialogs(std::function<void(bool open)> on_open_changed)
    : on_open_changed_(std::move(on_open_changed)) {}

PageDialogShow PageDialogs::show(Clock::time_point now) const {
  if (muted_) return PageDialogShow::Muted;
  const bool in_a_row = last_answer_ && now - *last_answer_ < kInARow;
  return in_a_row ? PageDialogShow::WithMute : PageDialogShow::Plain;
}

void PageDialogs::opened() {
  if (open_++ == 0 && on_open_changed_) on_open_changed_(true);
}

void PageDialogs::answered(bool mute, Clock::time_point now) {
  last_answer_ = now;
  muted_ = muted_ || mute;
  close();
}

void PageDialogs::closed_unanswered() { close(); }

void PageDialogs::close() {
  assert(open_ > 0 && "only an open dialog closes");
  if (--open_ == 0 && on_open_changed_) on_open_changed_(false);
}

void PageDialogs::user_navigated() { user_navigating_ = true; }

void PageDialogs::committed() {
  if (!user_navigating_) return;
  user_navigating_ = false;
  muted_ = false;
  last_answer_.reset();
}

}  // namespace shell
