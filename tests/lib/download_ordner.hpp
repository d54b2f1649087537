// A fresh folder under the system's temporary folder, removed with its contents.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace download_test {

class Ordner {
 public:
  Ordner() {
    std::string muster = (std::filesystem::temp_directory_path() / "zeltir-download-XXXXXX").string();
    if (::mkdtemp(muster.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    pfad_ = muster;
  }
  Ordner(const Ordner&) = delete;
  Ordner& operator=(const Ordner&) = delete;
  ~Ordner() {
    std::error_code egal;
    std::filesystem::remove_all(pfad_, egal);
  }

  const std::filesystem::path& pfad() const { return pfad_; }

 private:
  std::filesystem::path pfad_;
};

// Writes a small file, as the web view would when it saves a download.
inline void anlegen(const std::filesystem::path& datei) { std::ofstream(datei) << "Inhalt"; }

}  // namespace download_test
