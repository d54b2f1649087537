// Which match the find bar's count names ("2 von 5"). The engine tells the
// number of matches and that a step found one, not which one, so the bar
// counts the steps from the first match, where each search starts; the
// number of matches is counted again at each step, as the page may have
// added or removed some meanwhile.
#pragma once

namespace shell {

enum class FindStep { First, Next, Previous };

// The position (1 to `count`; 0 when there is no match) after `step` from
// `position` among `count` matches. Steps wrap around, as the search does;
// a position beyond the matches the page left counts as the last one.
unsigned find_position(FindStep step, unsigned position, unsigned count);

}  // namespace shell
