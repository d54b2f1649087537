/*
 * Builds the hook for the end of the page's web process: it logs the reason in words, then ends
 * the watches in the shared load state.
 */
#include "lib/seitenende.hpp"

#include <cassert>
#include <string>
#include <utility>

#include "shell/log.hpp"

namespace zeltir {

namespace {

const char* wort_fuer(shell::PageEnd ende) {
  switch (ende) {
    case shell::PageEnd::Crashed: return "it crashed or was killed";
    case shell::PageEnd::MemoryLimit: return "it used more memory than it may";
    case shell::PageEnd::EndedByUser: return "it did not respond and the user ended it";
  }
  // With NDEBUG the assert is gone, and a value without a case gives an empty reason.
  assert(false && "every end has its case");
  return "";
}

}  // namespace

std::function<void(shell::WebViewWindow&, shell::PageEnd)> seitenende_haken(std::shared_ptr<Ladezustand> zustand) {
  return [zustand = std::move(zustand)](shell::WebViewWindow&, shell::PageEnd ende) {
    shell::log_warning(std::string("the page's web process ended: ") + wort_fuer(ende));
    alle_wachen_beenden(*zustand);
  };
}

}  // namespace zeltir
