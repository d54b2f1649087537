// The document filter (document_filter.hpp) in WebKitGTK: compiled once at
// start into a content rule list kept with the web context, added to every
// web view built on it, and the load failure it causes told apart from every
// other.
#pragma once

#include <webkit2/webkit2.h>

#include "shell/config.hpp"

namespace shell::gtk {

// Compiles the filter for the configuration's document origins and the asset
// origin, and keeps it with `context`. Waits for the engine's compiler, so the
// first page cannot load before it. The compiled list is kept in the cache
// folder, else in a private folder under the runtime or the temporary
// directory. Without document origins, or when it can be kept nowhere, the
// context has none.
void install_document_filter(WebKitWebContext* context, const Config& config);

// Whether `context` has the filter.
bool has_document_filter(WebKitWebContext* context);

// Adds the filter kept with the view's context to `view`. False when there is
// none: then nothing that leaves may go on into the web view.
bool add_document_filter(WebKitWebView* view);

// Whether a failed load was stopped by the document filter: a navigation sent
// away, not a failure of the connection or of the server.
bool blocked_by_document_filter(const GError* error);

}  // namespace shell::gtk
