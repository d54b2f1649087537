// The web view's main-frame loads as its load events tell them: the page the
// window shows, and what the page-load hook hears of each load. Toolkit-free,
// so that every backend keeps the same rules.
#pragma once

#include <optional>

#include "shell/window.hpp"
#include "url/url.hpp"

namespace shell {

// How a load that did not finish ended, as the backend reads the web view's error.
enum class LoadFailure {
  Stopped,      // replaced by another navigation, taken over by a download, or stopped by a policy
  Transport,    // the network failed it: refused, reset, name not resolved, any other transport error
  Certificate,  // the server's certificate is not trusted, so the load was refused
};

// What the page-load hook is to be told.
struct PageLoadReport {
  url::Url address;
  PageLoad event;
};

// The events of one load come in this order: started, committed, finished;
// failed comes before or after committed, and finished follows it. A new load
// starts only after the one before has finished.
class MainFrameLoads {
 public:
  void started();
  // `address` is the page's own from now on (nothing when it does not parse):
  // reported as Started.
  std::optional<PageLoadReport> committed(std::optional<url::Url> address);
  // `address` is the one that failed; reported as Failed or
  // CertificateRejected. A Stopped load is not reported: nothing failed.
  std::optional<PageLoadReport> failed(std::optional<url::Url> address, LoadFailure failure);
  // Reported only for a load that committed and did not fail.
  std::optional<PageLoadReport> finished();

  // The address of the last load that committed; nothing before the first
  // commit. A load under way that has not committed is not the shown page,
  // though the web view already names its target as its address.
  const std::optional<url::Url>& shown_address() const { return shown_; }

 private:
  std::optional<url::Url> shown_;
  bool committed_ = false;
  bool failed_ = false;
};

}  // namespace shell
