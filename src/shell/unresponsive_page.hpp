// A page whose web process does not respond: when the user is asked whether
// to wait or end it, and when a load it does not take up ends it.
#pragma once

#include <chrono>

namespace shell {

struct UnresponsivePageTimes {
  // The engine calls a page unresponsive after a few seconds already; a page
  // busy a little longer than that is not worth a question yet.
  std::chrono::milliseconds ask_after{2'000};
  // After "wait", the question comes again if the page still does not respond.
  std::chrono::milliseconds ask_again{10'000};
  // A page that is alive takes a load up within a moment: the new load is
  // under way, or its question before leaving has come.
  std::chrono::milliseconds moment{1'000};
  // A load the page has not taken up after this long ends it even when the
  // engine has not called it unresponsive (it does so only for input it sent
  // the page, never for a load): from the moment on, the page is asked for a
  // sign of life, and the engine calls a page that has not answered it for
  // three seconds unresponsive. A page busy for a second or two, with what
  // the user typed, is well within it.
  std::chrono::milliseconds busy_limit{4'000};
};

// What the window knows of its page when the question could come.
struct PageState {
  bool process_running = true;
  bool responsive = true;          // as the engine last said
  bool page_dialog_open = false;   // a dialog of the page waits for the user
  bool question_shown = false;
};

// Whether to ask now. Never over a dialog of the page: a page that waits for
// the user's answer does not respond until it has it, and is not hung.
bool ask_about_unresponsive_page(const PageState& page);

// What becomes of a load the page has not taken up `waited` after it was
// asked for.
struct PendingLoadStep {
  enum class Action { Wait, EndPageAndLoad } action = Action::Wait;
  std::chrono::milliseconds look_again_in{0};  // Wait only: when to ask again at the latest
};
// Ends the page only once the engine calls it unresponsive or it has been
// busy past the limit: a page busy for a second or two may still hold what
// the user typed, and its question before leaving is still to come.
PendingLoadStep pending_load_step(std::chrono::milliseconds waited, bool responsive,
                                  const UnresponsivePageTimes& times);

}  // namespace shell
