// For tests that run the application as a process of their own and cannot
// ask its window anything (Wayland names no other client's windows): when
// ZELTIR_TEST_WINDOW_LOG names a file, each state change of the application's
// windows, and each new size, appends a line "maximized=M fullscreen=F
// focused=K size=WxH" (0 or 1; the window's logical size with the title bar
// it draws itself).
#pragma once

namespace window_test {

void log_window_states_if_asked();

}  // namespace window_test
