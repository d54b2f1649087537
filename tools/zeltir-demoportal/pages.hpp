// The pages of the demo portal: one page for each behaviour of the window,
// each saying what should happen, so a newcomer can try every one of them.
#pragma once

#include <functional>

#include "server.hpp"

namespace demoportal {

// Puts every page of the demo portal on `server`; the links that must leave
// the portal are made from its port. `on_shown` (may be empty) runs each
// time a page has been shown.
void install_demo_pages(Server& server, std::function<void()> on_shown = {});

// Counts this browser's visits in the cookie "besuche" and shows the count.
Response count_visit(const Request& request);

// A page whose loading never ends: it shows its text, then the server keeps
// the connection open without finishing the answer.
Response endless_page();

}  // namespace demoportal
