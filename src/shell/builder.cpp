// The collecting half of ApplicationBuilder; build() belongs to the backend.
#include "shell/builder.hpp"

#include <utility>

namespace shell {

// A second call replaces the first one's settings; without any call the optional stays empty,
// which is not the same as default settings.
ApplicationBuilder& ApplicationBuilder::window_state(WindowStateSettings settings) {
  parts_.window_state = std::move(settings);
  return *this;
}

ApplicationBuilder& ApplicationBuilder::zoom_memory(std::string file_name) {
  parts_.zoom_file_name = std::move(file_name);
  return *this;
}

// One-way: no call here sets it back to false.
ApplicationBuilder& ApplicationBuilder::system_opener() {
  parts_.system_opener = true;
  return *this;
}

// Only stored here and run in build(), so whatever it captures must live until then.
ApplicationBuilder& ApplicationBuilder::menu(MenuBuilder builder) {
  parts_.menu = std::move(builder);
  return *this;
}

ApplicationBuilder& ApplicationBuilder::on_menu_event(MenuEventHook hook) {
  parts_.on_menu_event = std::move(hook);
  return *this;
}

// Appends, where a second on_menu_event or on_fatal call would drop the earlier hook.
ApplicationBuilder& ApplicationBuilder::on_setup(SetupHook hook) {
  parts_.on_setup.push_back(std::move(hook));
  return *this;
}

ApplicationBuilder& ApplicationBuilder::on_fatal(FatalHook hook) {
  parts_.on_fatal = std::move(hook);
  return *this;
}

}  // namespace shell
