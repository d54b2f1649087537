// The demo portal's pages for what the window does around a page: images for
// the image context menu, script dialogs, a question before leaving, a slow
// download, a page that ends its process, one that hangs, a storm of
// downloads and a form for the find bar.
#pragma once

#include "server.hpp"

namespace demoportal {

// Puts the pages, their images, files and script on `server`.
void install_behaviour_pages(Server& server);

}  // namespace demoportal
