// How many bytes a download is to bring, in the engine's own count.
#pragma once

#include <webkit2/webkit2.h>

#include <optional>

namespace shell::gtk {

// The length the response announced, when it counts what the engine reports
// as received: nothing when none was announced, or when a content coding
// stands between them (the engine counts the bytes it decoded, the length
// those it was sent).
std::optional<guint64> expected_length(WebKitDownload* download);

}  // namespace shell::gtk
