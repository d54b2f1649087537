/*
 * Two flags follow the current load from start to finish and decide whether its end is reported,
 * while the shown address outlives the load.
 */
#include "shell/main_frame_loads.hpp"

#include <utility>

namespace shell {

void MainFrameLoads::started() {
  committed_ = false;
  failed_ = false;
}

std::optional<PageLoadReport> MainFrameLoads::committed(std::optional<url::Url> address) {
  committed_ = true;
  shown_ = std::move(address);
  // An address that did not parse also clears the previous page's, so finished() stays silent too.
  if (!shown_) return std::nullopt;
  return PageLoadReport{*shown_, PageLoad::Started};
}

std::optional<PageLoadReport> MainFrameLoads::failed(std::optional<url::Url> address, LoadFailure failure) {
  // Set before the early return, so that a stopped load that had committed is not reported as
  // finished.
  failed_ = true;
  if (!address || failure == LoadFailure::Stopped) return std::nullopt;
  return PageLoadReport{*std::move(address),
                        failure == LoadFailure::Certificate ? PageLoad::CertificateRejected : PageLoad::Failed};
}

std::optional<PageLoadReport> MainFrameLoads::finished() {
  const bool reported = committed_ && !failed_;
  committed_ = false;
  failed_ = false;
  if (!reported || !shown_) return std::nullopt;
  return PageLoadReport{*shown_, PageLoad::Finished};
}

}  // namespace shell
