// The document filter (document_filter.hpp) in WebKitGTK: compiled once at
// start into a content rule list the application keeps, added to every web
// view, and the load failure it causes told apart from every other.
#pragma once

#include <webkit2/webkit2.h>

#include <memory>

#include "shell/config.hpp"

namespace shell::gtk {

struct UserContentFilterUnref {
  void operator()(WebKitUserContentFilter* filter) const {
    if (filter) webkit_user_content_filter_unref(filter);
  }
};
using DocumentFilter = std::unique_ptr<WebKitUserContentFilter, UserContentFilterUnref>;

// Compiles the filter for the configuration's document origins and the asset
// origin. Waits for the engine's compiler, so the first page cannot load
// before it. The compiled list is kept in the cache folder, else in a private
// folder under the runtime or the temporary directory. Without document
// origins, or when it can be kept nowhere, there is none (nullptr).
DocumentFilter compile_document_filter(const Config& config);

// Adds `filter` to `view`. False when there is none (nullptr): then nothing
// that leaves may go on into the web view.
bool add_document_filter(WebKitWebView* view, WebKitUserContentFilter* filter);

// Whether a failed load was stopped by the document filter: a navigation sent
// away, not a failure of the connection or of the server.
bool blocked_by_document_filter(const GError* error);

}  // namespace shell::gtk
