// The web view's own guard of the window's boundary: a content rule list that
// blocks every document, in the top frame and in frames, that does not come
// from the given origins. The navigation hooks decide where a navigation
// goes; this list keeps a document they send away out of the window, also
// where the web view cannot tell a frame from the window's own navigation.
#pragma once

#include <string>
#include <vector>

namespace shell {

// The rule list (WebKit's content-blocker JSON) that lets documents load only
// from `origins` ("https://portal.example", "hubapp://localhost") and their
// blob URLs. The engine's regular expressions know no alternation, so each
// origin has rules of its own; every other character is matched literally.
std::string document_filter_rules(const std::vector<std::string>& origins);

}  // namespace shell
