// Folders and files for the download tests.
#pragma once

#include <filesystem>
#include <fstream>

#include "support/temp_folder.hpp"

namespace download_test {

using Ordner = zeltir::test::TempFolder;

// Writes a small file, as the web view would when it saves a download.
inline void anlegen(const std::filesystem::path& datei) { std::ofstream(datei) << "Inhalt"; }

}  // namespace download_test
