// What every page of the demo portal shares: the frame around its content
// and the ports put into its links.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace demoportal {

// The page texts use "{port}" for the portal's own port and "{anderer_port}"
// for a neighbouring one; both are numbers, nothing else is put in.
std::string with_ports(std::string_view text, std::uint16_t port);

// Every page in the same frame; `title` and `content` are the demo portal's
// own HTML, anything from a request is escaped before it gets here.
std::string frame(std::string_view title, std::string_view content);

}  // namespace demoportal
