// The outcome notice of finished downloads.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "shell/application.hpp"

namespace zeltir {

// How one download ended, and where its file is (or was to be).
struct DownloadAusgang {
  shell::DownloadOutcome ausgang;
  std::optional<std::filesystem::path> pfad;
};

// Shows one notice for the downloads that ended, in the order they ended,
// and returns at once. For one download: the success notice for Saved, else
// the failure notice with the file's name and the reason where they are
// known. For more: how many were saved (and the button that shows the last
// of them in its folder) and how many failed. `beantwortet` runs on the
// answer's thread each time the notice is answered.
void download_ergebnis(shell::Application& app, const std::vector<DownloadAusgang>& ausgaenge,
                       std::function<void()> beantwortet = {});

}  // namespace zeltir
