// Asking a hook that decides where content may go. A decision-maker that is
// missing or throws never lets anything through: the answer is the refusal.
#pragma once

#include <utility>

namespace shell {

// hook(args...), or `refusal` when the hook is empty or throws.
template <class Answer, class Hook, class... Args>
Answer answer_or(Answer refusal, const Hook& hook, Args&&... args) noexcept {
  if (!hook) return refusal;
  try {
    return hook(std::forward<Args>(args)...);
  } catch (...) {
    return refusal;
  }
}

// Tells a hook whose answer does not count; an empty hook is skipped and a
// throw ends with the hook.
template <class Hook, class... Args>
void tell(const Hook& hook, Args&&... args) noexcept {
  if (!hook) return;
  try {
    hook(std::forward<Args>(args)...);
  } catch (...) {
  }
}

}  // namespace shell
