// How often the download indicator is drawn while a slow download runs:
// 30 MiB at 1 MiB a second from a loopback portal, through the product's
// window. Prints how often the engine reported data, how often the
// indicator's box was drawn and how often its text changed, in all and per
// second. Run by bench/download/indicator.sh under a private display.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>

#include "app_window.hpp"
#include "support/app_application.hpp"
#include "support/window_test.hpp"
#include "url/url.hpp"

namespace {

using namespace std::chrono_literals;

struct Counts {
  unsigned received = 0;  // the engine's reports of data
  unsigned drawn = 0;     // the indicator's box drawn on screen
  unsigned texts = 0;     // changes of any of its labels
  bool finished = false;
};

Counts& counts() {
  static Counts c;
  return c;
}

GtkWidget* indicator() {
  return window_test::find_widget(GTK_WIDGET(app_test::main_window()), [](GtkWidget* w) {
    return g_strcmp0(gtk_widget_get_name(w), "download-indicator") == 0;
  });
}

// The labels of the indicator and of its rows.
void count_labels(GtkWidget* widget, gpointer) {
  if (GTK_IS_LABEL(widget)) {
    g_signal_connect(widget, "notify::label", G_CALLBACK(+[](GObject*, GParamSpec*, gpointer) { ++counts().texts; }),
                     nullptr);
  } else if (GTK_IS_CONTAINER(widget)) {
    gtk_container_forall(GTK_CONTAINER(widget), count_labels, nullptr);
  }
}

TEST(IndicatorRate, SlowDownloadOf30MiB) {
  zeltir::test::Response slow = zeltir::test::Response::download("Langsam.bin", "");
  slow.generated_length = std::uint64_t{30} << 20;
  slow.block_pause_ms = 1000;
  window_test::portal().add_handler("/langsam", demoportal::always(slow));
  window_test::portal().add_page("/", "<!DOCTYPE html><title>Start</title><a id=los href=/langsam>Los</a>");
  ASSERT_TRUE(app_test::open_page(window_test::portal().url("/")));

  GtkWidget* box = indicator();
  ASSERT_NE(box, nullptr);
  g_signal_connect(box, "draw", G_CALLBACK(+[](GtkWidget*, cairo_t*, gpointer) -> gboolean {
                     ++counts().drawn;
                     return FALSE;
                   }),
                   nullptr);
  g_signal_connect(webkit_web_view_get_context(app_test::main_view()), "download-started",
                   G_CALLBACK(+[](WebKitWebContext*, WebKitDownload* download, gpointer) {
                     // The download's row is there by its first data.
                     g_signal_connect(download, "received-data", G_CALLBACK(+[](WebKitDownload*, guint64, gpointer) {
                                        if (counts().received++ == 0) count_labels(indicator(), nullptr);
                                      }),
                                      nullptr);
                     g_signal_connect(download, "finished",
                                      G_CALLBACK(+[](WebKitDownload*, gpointer) { counts().finished = true; }), nullptr);
                   }),
                   nullptr);

  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(window_test::evaluate(app_test::main_view(), "document.getElementById('los').click(); 0"));
  ASSERT_TRUE(window_test::spin_until([] { return counts().finished; }, 120s));
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("indicator during 30 MiB at 1 MiB/s, %.1f s: %u data reports (%.1f/s), %u drawings (%.1f/s), "
              "%u text changes (%.1f/s)\n",
              seconds, counts().received, counts().received / seconds, counts().drawn, counts().drawn / seconds,
              counts().texts, counts().texts / seconds);
}

}  // namespace
