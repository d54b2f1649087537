/*
 * Assembles the HTML text of the portal's pages: one function puts the common head and header
 * around a page's content, the other fills port numbers into a text.
 */
#include "page_frame.hpp"

#include <utility>

namespace demoportal {

std::string with_ports(std::string_view text, std::uint16_t port) {
  // Adding 1 to 65535 would wrap to 0 in 16 bits, so the highest port gets its lower neighbour;
  // 8765 gives 8766.
  const std::uint16_t other = port == 65535 ? 65534 : static_cast<std::uint16_t>(port + 1);
  const std::pair<std::string_view, std::string> tokens[] = {
      {"{port}", std::to_string(port)}, {"{anderer_port}", std::to_string(other)}};
  std::string filled(text);
  for (const auto& [token, value] : tokens) {
    // The search resumes behind the inserted value, so inserted text is not searched again.
    for (auto at = filled.find(token); at != std::string::npos; at = filled.find(token, at + value.size())) {
      filled.replace(at, token.size(), value);
    }
  }
  return filled;
}

std::string frame(std::string_view title, std::string_view content) {
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
  html += title;
  html +=
      " – Demoportal</title>\n<link rel=\"stylesheet\" href=\"/demo.css\">\n"
      "<script src=\"/demo.js\" defer></script>\n</head>\n<body>\n"
      "<header><a class=\"marke\" href=\"/\">ZELTIR<span class=\"punkt\"></span> Demoportal</a></header>\n"
      "<main>\n<h1>";
  html += title;
  html += "</h1>\n";
  html += content;
  html += "</main>\n</body>\n</html>\n";
  return html;
}

}  // namespace demoportal
