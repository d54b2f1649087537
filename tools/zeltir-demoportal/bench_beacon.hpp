// The demo portal's measuring mode for the start-up benchmark
// (bench/startup/run.sh), off unless asked for.
#pragma once

#include <string>

#include "server.hpp"

namespace demoportal {

// Makes "/" a small page that, on its load event, sends a beacon to
// "/bench/beacon"; each beacon's arrival is appended to `log_path` as one line
// of wall-clock microseconds since the epoch.
void install_bench_beacon(Server& server, std::string log_path);

}  // namespace demoportal
