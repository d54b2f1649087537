/*
 * Keeps the list of a page's open dialogs and decides how the next one is shown. The backend asks
 * show() first, reports opened() once the dialog is up, then either answered() or
 * closed_unanswered(). Answers feed the mute and the in-a-row time that show() reads; a commit
 * after user_navigated() clears both.
 */
#include "shell/page_dialogs.hpp"

#include <algorithm>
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
  // An answer 9 s ago offers the mute box; one exactly 10 s ago, or none yet, does not.
  const bool in_a_row = last_answer_ && now - *last_answer_ < kInARow;
  return in_a_row ? PageDialogShow::WithMute : PageDialogShow::Plain;
}

void PageDialogs::opened(DialogHandle dialog) {
  assert(std::find(open_.begin(), open_.end(), dialog) == open_.end() && "a dialog opens once");
  open_.push_back(dialog);
  // The handle is already in the list, so open() is true while the callback runs.
  if (open_.size() == 1 && on_open_changed_) on_open_changed_(true);
}

void PageDialogs::answered(DialogHandle dialog, bool mute, Clock::time_point now) {
  last_answer_ = now;
  // Once set, the mute outlasts later answers: a dialog still open and answered without the box
  // does not lift it.
  muted_ = muted_ || mute;
  close(dialog);
}

// Leaves the last answer's time alone, so a dialog that went away by itself does not make the next
// one count as in a row.
void PageDialogs::closed_unanswered(DialogHandle dialog) { close(dialog); }

void PageDialogs::close(DialogHandle dialog) {
  const auto found = std::find(open_.begin(), open_.end(), dialog);
  assert(found != open_.end() && "only an open dialog closes");
  // Where asserts are compiled out, an unknown handle ends here, so the callback does not hear a
  // second false.
  if (found == open_.end()) return;
  open_.erase(found);
  if (open_.empty() && on_open_changed_) on_open_changed_(false);
}

std::optional<DialogHandle> PageDialogs::waiting_for_user(std::span<const SeenDialog> seen) const {
  if (!open_.empty()) return open_.front();
  const auto holding = std::find_if(seen.begin(), seen.end(), [](const SeenDialog& dialog) {
    return dialog.kind == SeenDialog::Kind::Print || dialog.kind == SeenDialog::Kind::FileChooser;
  });
  if (holding != seen.end()) return holding->handle;
  const auto in_view = std::find_if(seen.rbegin(), seen.rend(),
                                    [](const SeenDialog& dialog) { return dialog.kind == SeenDialog::Kind::InView; });
  if (in_view != seen.rend()) return in_view->handle;
  return std::nullopt;
}

void PageDialogs::user_navigated() { user_navigating_ = true; }

void PageDialogs::committed() {
  if (!user_navigating_) return;
  // Used up by this commit: if the page then reloads itself, a mute set in the meantime stays.
  user_navigating_ = false;
  muted_ = false;
  last_answer_.reset();
}

}  // namespace shell
