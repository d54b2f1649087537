// The dialogs one page asks for (its script's alert, confirm, prompt and
// print, the question before it is left, the sign-in its loads ask for):
// when one of them may come from a loop, so the user is offered to see no
// more of them; what a page the user has muted is answered instead; and what
// ends the mute; and which dialog the page waits on for its user. The
// backend tells it what happens, with the time.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace shell {

enum class PageDialogKind { Alert, Confirm, Prompt, LeaveQuestion, SignIn, Print };

// How a dialog the page asks for is to be shown.
enum class PageDialogShow {
  Plain,     // as it is
  WithMute,  // with the box for no more dialogs of this page
  Muted,     // not at all: answered at once with muted_answer
};

// What a muted page hears.
enum class MutedAnswer {
  Dismissed,  // an alert is closed, a confirm false, a prompt null, a sign-in cancelled, nothing printed
  Leave,      // the page is left: staying would keep the user on a page that may no longer ask
};
MutedAnswer muted_answer(PageDialogKind kind);

// The backend's handle of a dialog: compared, never looked into.
using DialogHandle = void*;

// A dialog the backend finds open over the page's window or inside its view.
struct SeenDialog {
  enum class Kind {
    Print,        // a print dialog, the menu's too
    FileChooser,  // the engine's, for a file field of the page
    InView,       // one the engine draws inside the view itself (a sign-in we leave to it)
    Other,        // any other window: the question whether the page hangs, a download's notice
  };
  DialogHandle handle;
  Kind kind;
};

class PageDialogs {
 public:
  using Clock = std::chrono::steady_clock;
  // A dialog asked for sooner than this after the page's last answered one
  // may come from a loop.
  static constexpr Clock::duration kInARow = std::chrono::seconds(10);

  // `on_open_changed` hears true when the first of the page's dialogs opens
  // and false when the last one closes.
  explicit PageDialogs(std::function<void(bool open)> on_open_changed = {});

  PageDialogShow show(Clock::time_point now) const;
  // A dialog shown as show() said is open, until it is answered (`mute`: the
  // user ticked the box) or goes unanswered.
  void opened(DialogHandle dialog);
  void answered(DialogHandle dialog, bool mute, Clock::time_point now);
  void closed_unanswered(DialogHandle dialog);
  bool open() const { return !open_.empty(); }

  // The dialog through which the page waits for its user, of those open here
  // and those the backend `seen`: the page's own, the oldest first; else a
  // print dialog or file chooser, in the order seen; else the newest the
  // engine draws in the view. None when only other windows are open.
  std::optional<DialogHandle> waiting_for_user(std::span<const SeenDialog> seen) const;

  // The user set off elsewhere: a link or key in the page, a menu command,
  // an address the application loads.
  void user_navigated();
  // A load of the page's main frame committed. Only one the user set off
  // ends the mute: the page's own reloads and navigations do not.
  void committed();

 private:
  void close(DialogHandle dialog);

  std::function<void(bool)> on_open_changed_;
  bool muted_ = false;
  std::optional<Clock::time_point> last_answer_;
  bool user_navigating_ = false;
  std::vector<DialogHandle> open_;  // the oldest first
};

}  // namespace shell
