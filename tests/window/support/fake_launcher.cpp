// A desktop's launcher, as far as it starts an application on Wayland: a
// window of its own that has the keyboard's focus, and an activation token
// (xdg-activation) made for the user's key press in it, which the started
// application hands on to the window it shows.
//   fake_launcher   prints "ready" once its window has the focus, then
//                   "token <token>" after the next key press in it, and ends
//                   when its standard input closes
#include <gdk/gdkwayland.h>
#include <glib-unix.h>
#include <gtk/gtk.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "xdg-activation-v1-client-protocol.h"

namespace {

// Our own binding of the seat and the activation global, on a queue of our
// own beside GDK's, for the key press's serial.
struct Launcher {
  GtkWidget* window = nullptr;
  wl_display* display = nullptr;
  wl_event_queue* queue = nullptr;
  wl_seat* seat = nullptr;
  xdg_activation_v1* activation = nullptr;
  std::uint32_t key_serial = 0;
  bool ready = false;
  bool token_made = false;
};

const wl_registry_listener kRegistry = {
    .global =
        [](void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t) {
          auto& launcher = *static_cast<Launcher*>(data);
          if (std::strcmp(interface, wl_seat_interface.name) == 0 && !launcher.seat) {
            launcher.seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 5));
          } else if (std::strcmp(interface, xdg_activation_v1_interface.name) == 0) {
            launcher.activation =
                static_cast<xdg_activation_v1*>(wl_registry_bind(registry, name, &xdg_activation_v1_interface, 1));
          }
        },
    .global_remove = [](void*, wl_registry*, std::uint32_t) {},
};

const wl_keyboard_listener kKeyboard = {
    .keymap = [](void*, wl_keyboard*, std::uint32_t, std::int32_t fd, std::uint32_t) { close(fd); },
    .enter = [](void*, wl_keyboard*, std::uint32_t, wl_surface*, wl_array*) {},
    .leave = [](void*, wl_keyboard*, std::uint32_t, wl_surface*) {},
    .key = [](void* data, wl_keyboard*, std::uint32_t serial, std::uint32_t, std::uint32_t, std::uint32_t) {
      static_cast<Launcher*>(data)->key_serial = serial;
    },
    .modifiers = [](void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                    std::uint32_t) {},
    .repeat_info = [](void*, wl_keyboard*, std::int32_t, std::int32_t) {},
};

const xdg_activation_token_v1_listener kToken = {
    .done = [](void*, xdg_activation_token_v1*, const char* token) { std::printf("token %s\n", token); },
};

void make_token(Launcher& launcher) {
  xdg_activation_token_v1* token = xdg_activation_v1_get_activation_token(launcher.activation);
  xdg_activation_token_v1_add_listener(token, &kToken, &launcher);
  xdg_activation_token_v1_set_serial(token, launcher.key_serial, launcher.seat);
  xdg_activation_token_v1_set_surface(token, gdk_wayland_window_get_wl_surface(gtk_widget_get_window(launcher.window)));
  xdg_activation_token_v1_commit(token);
  wl_display_roundtrip_queue(launcher.display, launcher.queue);
  xdg_activation_token_v1_destroy(token);
  std::fflush(stdout);
}

// The key events for our queue arrive with GDK's reads; they are handled here.
gboolean look_for_key(gpointer data) {
  auto& launcher = *static_cast<Launcher*>(data);
  wl_display_dispatch_queue_pending(launcher.display, launcher.queue);
  if (!launcher.ready && gtk_window_is_active(GTK_WINDOW(launcher.window))) {
    launcher.ready = true;
    std::printf("ready\n");
    std::fflush(stdout);
  }
  if (launcher.ready && launcher.key_serial != 0 && !launcher.token_made) {
    launcher.token_made = true;
    make_token(launcher);
  }
  return G_SOURCE_CONTINUE;
}

}  // namespace

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  GdkDisplay* gdk_display = gdk_display_get_default();
  if (!GDK_IS_WAYLAND_DISPLAY(gdk_display)) return 2;
  Launcher launcher;
  launcher.display = gdk_wayland_display_get_wl_display(gdk_display);
  launcher.queue = wl_display_create_queue(launcher.display);
  auto* wrapped = static_cast<wl_display*>(wl_proxy_create_wrapper(launcher.display));
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapped), launcher.queue);
  wl_registry* registry = wl_display_get_registry(wrapped);
  wl_registry_add_listener(registry, &kRegistry, &launcher);
  wl_display_roundtrip_queue(launcher.display, launcher.queue);
  if (!launcher.seat || !launcher.activation) return 2;
  wl_keyboard* keyboard = wl_seat_get_keyboard(launcher.seat);
  wl_keyboard_add_listener(keyboard, &kKeyboard, &launcher);

  launcher.window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(launcher.window), "Starter");
  gtk_window_set_default_size(GTK_WINDOW(launcher.window), 200, 100);
  gtk_widget_show(launcher.window);
  g_timeout_add(20, look_for_key, &launcher);
  g_unix_fd_add(STDIN_FILENO, GIOCondition(G_IO_IN | G_IO_HUP | G_IO_ERR), [](gint, GIOCondition, gpointer) -> gboolean {
    gtk_main_quit();
    return G_SOURCE_REMOVE;
  }, nullptr);
  gtk_main();
  wl_keyboard_release(keyboard);
  return 0;
}
