/*
 * Steps a position from 1 to `count` around a ring, after clamping it to `count`.
 */
#include "shell/find_position.hpp"

#include <algorithm>

namespace shell {

unsigned find_position(FindStep step, unsigned position, unsigned count) {
  if (count == 0) return 0;
  const unsigned from = std::min(position, count);
  switch (step) {
    case FindStep::First: return 1;
    // Of 5 matches, 5 wraps to 1.
    case FindStep::Next: return from % count + 1;
    case FindStep::Previous: return from > 1 ? from - 1 : count;
  }
  return 0;
}

}  // namespace shell
