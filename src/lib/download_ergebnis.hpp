// The outcome notice of a finished download.
#pragma once

#include <filesystem>
#include <optional>

#include "shell/application.hpp"

namespace zeltir {

// Shows the success or failure notice for a finished download and returns at once.
void download_ergebnis(shell::Application& app, bool erfolg, const std::optional<std::filesystem::path>& pfad);

}  // namespace zeltir
