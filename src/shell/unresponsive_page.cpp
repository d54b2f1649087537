/*
 * Decides from the arguments alone, keeping no clock and no state between calls.
 */
#include "shell/unresponsive_page.hpp"

namespace shell {

bool ask_about_unresponsive_page(const PageState& page) {
  return page.process_running && !page.responsive && !page.page_dialog_open && !page.question_shown;
}

PendingLoadStep pending_load_step(std::chrono::milliseconds waited, bool responsive,
                                  const UnresponsivePageTimes& times) {
  using Action = PendingLoadStep::Action;
  if (waited < times.moment) return {Action::Wait, times.moment - waited};
  // With the default times, 1500 ms waited ends an unresponsive page at once but leaves a
  // responsive one 2500 ms more.
  if (!responsive || waited >= times.busy_limit) return {Action::EndPageAndLoad};
  return {Action::Wait, times.busy_limit - waited};
}

}  // namespace shell
