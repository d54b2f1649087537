/*
 * Runs functions on the GLib main loop as idle sources that each fire once, until the poster is
 * closed.
 */
#include "shell/gtk/post.hpp"

#include <glib.h>

#include <utility>

namespace shell::gtk {

bool MainLoopPoster::post(std::function<void()> work) {
  // Held over both the check and the queuing, so no post can add a source after close() has
  // returned.
  std::lock_guard<std::mutex> lock(mutex_);
  if (closed_) return false;
  // g_idle_add_full is safe from any thread; the source frees the function.
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer data) -> gboolean {
        (*static_cast<std::function<void()>*>(data))();
        return G_SOURCE_REMOVE;
      },
      new std::function<void()>(std::move(work)),
      [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
  return true;
}

void MainLoopPoster::close() {
  std::lock_guard<std::mutex> lock(mutex_);
  closed_ = true;
}

}  // namespace shell::gtk
