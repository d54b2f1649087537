// The fake default handler of http, https, mailto and tel that
// fake_opener.sh registers for a window test: what the system opener handed
// to it, call by call.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace window_test {

// The arguments of one call of the handler.
using OpenerCall = std::vector<std::string>;

// Whether this test runs with the fake handler registered (under fake_opener.sh).
bool fake_opener_registered();
// Every complete call so far, oldest first.
std::vector<OpenerCall> opener_calls();
// Forgets the calls so far.
void clear_opener_calls();
// Spins the main loop until at least `count` calls have arrived.
bool wait_for_opener_calls(std::size_t count, std::chrono::milliseconds limit = std::chrono::seconds(5));
// Every call so far, once every handler started so far has written its call
// and ended: the system opener starts the handler before it returns, so a
// call the application made is in the record then.
std::vector<OpenerCall> opener_calls_once_written();

}  // namespace window_test
