// The download hook: accept or refuse, choose a safe destination, tell the outcome.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "regeln/portal.hpp"
#include "shell/application.hpp"
#include "shell/window.hpp"

namespace zeltir {

// Download URL text -> the destination handed to the web view, until that
// download ends.
struct Downloadziele {
  std::mutex mutex;
  std::map<std::string, std::filesystem::path> ziele;
};

// The download hook of the portal window.
std::function<bool(shell::DownloadEvent&)> download_haken(shell::AppHandle app, regeln::Portal portal,
                                                         std::shared_ptr<Downloadziele> ziele);

}  // namespace zeltir
