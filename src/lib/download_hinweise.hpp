// The download notices of the portal window, one on screen at a time: a page
// that starts many downloads must not flood the desktop with notices.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "lib/download_ergebnis.hpp"
#include "shell/application.hpp"

namespace zeltir {

class Downloadhinweise : public std::enable_shared_from_this<Downloadhinweise> {
 public:
  explicit Downloadhinweise(shell::AppHandle app) : app_(std::move(app)) {}

  // Main thread. Shows the notice for this download at once when none is
  // shown; otherwise it waits, and every download that ended meanwhile comes
  // in one notice once the shown one has been answered. A cancelled
  // download is neither shown nor counted.
  void melden(Downloadausgang ausgang);

 private:
  // Main thread: shows what waits as one notice.
  void zeigen();
  // On the answer's thread: the notice with this number was answered.
  void beantwortet(std::uint64_t nummer);

  shell::AppHandle app_;
  std::mutex mutex_;
  bool gezeigt_ = false;          // a notice is on screen, or the next is on its way
  std::uint64_t nummer_ = 0;      // of the last notice shown
  std::uint64_t unbeantwortet_ = 0;  // the number of the notice that waits for its answer; 0 for none
  std::vector<Downloadausgang> wartend_;
};

}  // namespace zeltir
