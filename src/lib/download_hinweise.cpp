#include "lib/download_hinweise.hpp"

#include <utility>

namespace zeltir {

void Downloadhinweise::melden(Downloadausgang ausgang) {
  // The user cancelled it: nothing to tell, and nothing that was saved.
  if (ausgang.ausgang == shell::DownloadOutcome::Cancelled) return;
  {
    std::lock_guard sperre(mutex_);
    wartend_.push_back(std::move(ausgang));
    if (gezeigt_) return;
  }
  zeigen();
}

void Downloadhinweise::zeigen() {
  std::vector<Downloadausgang> ausgaenge;
  std::uint64_t nummer = 0;
  {
    std::lock_guard sperre(mutex_);
    if (wartend_.empty()) return;
    ausgaenge = std::exchange(wartend_, {});
    gezeigt_ = true;
    nummer = unbeantwortet_ = ++nummer_;
  }
  download_ergebnis(*app_, ausgaenge, [weak = weak_from_this(), nummer] {
    if (auto selbst = weak.lock()) selbst->beantwortet(nummer);
  });
}

void Downloadhinweise::beantwortet(std::uint64_t nummer) {
  {
    std::lock_guard sperre(mutex_);
    // A notice is answered once; another answer of it changes nothing.
    if (nummer != unbeantwortet_) return;
    unbeantwortet_ = 0;
    if (wartend_.empty()) {
      gezeigt_ = false;
      return;
    }
  }
  // What waits is shown from the main loop; a loop that has ended shows nothing more.
  app_->post([weak = weak_from_this()] {
    if (auto selbst = weak.lock()) selbst->zeigen();
  });
}

}  // namespace zeltir
