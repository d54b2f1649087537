// Native message dialogs.
#pragma once

#include <optional>
#include <string>

namespace shell {

enum class MessageKind { Info, Warning, Error };
enum class MessageAnswer { Affirmative, Dismissed };

struct MessageSpec {
  std::string title;
  std::string message;
  MessageKind kind = MessageKind::Info;
  // Default button. With no dismiss_label this is the single button.
  std::string affirmative_label;
  std::optional<std::string> dismiss_label;
  // Label of the window the dialog is attached to: it stays above that
  // window and goes with it, but never blocks it (no dialog is modal, so the
  // window can always be closed). None, or a label with no window: the
  // dialog stands alone.
  std::optional<std::string> parent_label;
};

}  // namespace shell
