// Showing a file in the file manager.
#pragma once

#include <filesystem>

#include "shell/application.hpp"

namespace shell::gtk {

// Thread-safe and blocking: asks the session's file manager
// (org.freedesktop.FileManager1.ShowItems) to show the file selected; when
// none answers, opens the file's folder with the default handler. NoProgram
// when neither is there.
OpenOutcome reveal_in_file_manager(const std::filesystem::path& file);

}  // namespace shell::gtk
