// For tests that run the application as a process of their own and cannot
// ask its window anything (Wayland names no other client's windows): when
// ZELTIR_TEST_WINDOW_LOG names a file, each state change of the application's
// windows appends a line "maximized=M fullscreen=F focused=K" (0 or 1).
#pragma once

namespace window_test {

void log_window_states_if_asked();

}  // namespace window_test
