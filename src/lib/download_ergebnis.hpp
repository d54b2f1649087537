// The outcome notice of a finished download.
#pragma once

#include <filesystem>
#include <optional>

#include "shell/application.hpp"

namespace zeltir {

// Shows the notice for a finished download and returns at once: the success
// notice for Saved, else the failure notice with the file's name and the
// reason where they are known.
void download_ergebnis(shell::Application& app, shell::DownloadOutcome ausgang,
                       const std::optional<std::filesystem::path>& pfad);

}  // namespace zeltir
