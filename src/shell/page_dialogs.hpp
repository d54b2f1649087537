// The dialogs one page asks for (its script's alert, confirm, prompt and
// print, the question before it is left, the sign-in its loads ask for):
// when one of them may come from a loop, so the user is offered to see no
// more of them; what a page the user has muted is answered instead; and what
// ends the mute. The backend tells it what happens, with the time.
#pragma once

#include <chrono>
#include <functional>
#include <optional>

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
  void opened();
  void answered(bool mute, Clock::time_point now);
  void closed_unanswered();
  bool open() const { return open_ > 0; }

  // The user set off elsewhere: a link or key in the page, a menu command,
  // an address the application loads.
  void user_navigated();
  // A load of the page's main frame committed. Only one the user set off
  // ends the mute: the page's own reloads and navigations do not.
  void committed();

 private:
  void close();

  std::function<void(bool)> on_open_changed_;
  bool muted_ = false;
  std::optional<Clock::time_point> last_answer_;
  bool user_navigating_ = false;
  unsigned open_ = 0;
};

}  // namespace shell
