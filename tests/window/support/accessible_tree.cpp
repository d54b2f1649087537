// Prints what a screen reader finds in one process's accessibility tree, as
// AT-SPI reports it: one line per object on the screen, "<role>\t<name>".
//   accessible_tree PID
// Exits 1 when no application of that process is on the accessibility bus.
#include <atspi/atspi.h>

#include <cstdio>
#include <cstdlib>

namespace {

bool showing(AtspiAccessible* object) {
  AtspiStateSet* states = atspi_accessible_get_state_set(object);
  const bool shown = states != nullptr && atspi_state_set_contains(states, ATSPI_STATE_SHOWING);
  if (states != nullptr) g_object_unref(states);
  return shown;
}

void print_tree(AtspiAccessible* object, int depth) {
  // Deep enough for the window's own controls and the page's.
  if (depth > 40) return;
  // What is not on the screen, and all inside it, a screen reader passes by.
  if (depth > 0 && !showing(object)) return;
  gchar* role = atspi_accessible_get_role_name(object, nullptr);
  gchar* name = atspi_accessible_get_name(object, nullptr);
  std::printf("%s\t%s\n", role ? role : "", name ? name : "");
  g_free(role);
  g_free(name);
  const gint children = atspi_accessible_get_child_count(object, nullptr);
  for (gint i = 0; i < children; ++i) {
    if (AtspiAccessible* child = atspi_accessible_get_child_at_index(object, i, nullptr)) {
      print_tree(child, depth + 1);
      g_object_unref(child);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s PID\n", argv[0]);
    return 2;
  }
  const guint pid = static_cast<guint>(std::strtoul(argv[1], nullptr, 10));
  if (atspi_init() < 0) return 1;
  AtspiAccessible* desktop = atspi_get_desktop(0);
  int found = 1;
  const gint apps = atspi_accessible_get_child_count(desktop, nullptr);
  for (gint i = 0; i < apps; ++i) {
    AtspiAccessible* app = atspi_accessible_get_child_at_index(desktop, i, nullptr);
    if (app == nullptr) continue;
    if (atspi_accessible_get_process_id(app, nullptr) == pid) {
      print_tree(app, 0);
      found = 0;
    }
    g_object_unref(app);
  }
  g_object_unref(desktop);
  return found;
}
