// "Drucken …" (Ctrl+P) and a page's own window.print(): the system print
// dialog comes up on the window; the user cancels it and the window goes on.
#include <gtest/gtest.h>
#include <gtk/gtkunixprint.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "app_child_process.hpp"
#include "app_display.hpp"
#include "app_window.hpp"
#include "menu_widgets.hpp"
#include "shown_page.hpp"
#include "support/app_application.hpp"
#include "support/window_test.hpp"

namespace {

using namespace std::chrono_literals;
using window_test::portal;

// GTK's print dialog, known by its type's name (its header is not GTK's own).
bool druckdialog(GtkWindow* window) { return g_strcmp0(G_OBJECT_TYPE_NAME(window), "GtkPrintUnixDialog") == 0; }

// Looked for from a timer, as a dialog that ran a loop of its own would
// need.
class Druckdialog {
 public:
  Druckdialog() : timer_(g_timeout_add(100, look, this)), limit_(std::chrono::steady_clock::now() + 30s) {}
  ~Druckdialog() {
    if (timer_) g_source_remove(timer_);
  }
  Druckdialog(const Druckdialog&) = delete;
  Druckdialog& operator=(const Druckdialog&) = delete;

  bool seen() const { return seen_; }
  GtkWindow* parent() const { return parent_; }
  bool modal() const { return modal_; }

 private:
  // Finds the shown print dialog, notes where it is, and cancels it.
  static gboolean look(gpointer data) {
    auto& self = *static_cast<Druckdialog*>(data);
    for (GtkWindow* window : window_test::shown_toplevels()) {
      if (!druckdialog(window) || !gtk_widget_get_mapped(GTK_WIDGET(window))) continue;
      self.seen_ = true;
      self.parent_ = gtk_window_get_transient_for(window);
      self.modal_ = gtk_window_get_modal(window);
      app_test::screenshot_if_asked("druckdialog");
      gtk_dialog_response(GTK_DIALOG(window), GTK_RESPONSE_CANCEL);
    }
    if (!self.seen_ && std::chrono::steady_clock::now() < self.limit_) return G_SOURCE_CONTINUE;
    self.timer_ = 0;
    return G_SOURCE_REMOVE;
  }

  guint timer_;
  std::chrono::steady_clock::time_point limit_;
  bool seen_ = false;
  GtkWindow* parent_ = nullptr;
  bool modal_ = false;
};

class Drucken : public app_test::ShownPage {
 protected:
  Drucken() : ShownPage("/beleg", "<!DOCTYPE html><title>Beleg</title><p>Rechnung 2024-17</p>") {}

  static void erschien_auf_dem_fenster(const Druckdialog& dialog) {
    ASSERT_TRUE(window_test::spin_until([&] { return dialog.seen(); }, 30s));
    EXPECT_EQ(dialog.parent(), app_test::main_window());
    // Never modal: the window stays closable and its menu usable meanwhile.
    EXPECT_FALSE(dialog.modal());
    // Cancelled: nothing of it is left, and the page still answers.
    EXPECT_TRUE(window_test::spin_until([] {
      for (GtkWindow* w : window_test::shown_toplevels()) {
        if (druckdialog(w)) return false;
      }
      return true;
    }));
    EXPECT_EQ(app_test::in_page("document.title"), "Beleg");
  }
};

TEST_F(Drucken, StrgPZeigtDenDruckdialogAmFenster) {
  Druckdialog dialog;
  window_test::press_key(app_test::main_window(), GDK_KEY_p, GDK_CONTROL_MASK);
  erschien_auf_dem_fenster(dialog);
}

TEST_F(Drucken, DerMenueeintragZeigtDenDruckdialogAmFenster) {
  Druckdialog dialog;
  ASSERT_TRUE(menu_test::choose(app_test::main_window(), "ZELTIR HUB", "Drucken …"));
  erschien_auf_dem_fenster(dialog);
}

TEST_F(Drucken, WindowPrintDerSeiteZeigtIhnEbenso) {
  Druckdialog dialog;
  webkit_web_view_evaluate_javascript(app_test::main_view(), "window.print()", -1, nullptr, nullptr, nullptr,
                                      nullptr, nullptr);
  erschien_auf_dem_fenster(dialog);
}

// GTK's printer that writes a file, under whatever name the locale gives it.
std::string dateidrucker() {
  std::string name;
  gtk_enumerate_printers(
      [](GtkPrinter* printer, gpointer found) -> gboolean {
        if (!gtk_printer_is_virtual(printer) || !gtk_printer_accepts_pdf(printer)) return FALSE;
        *static_cast<std::string*>(found) = gtk_printer_get_name(printer);
        return TRUE;
      },
      &name, nullptr, TRUE);
  return name;
}

// The dialog is ours, not the engine's: "Drucken" in it prints the page,
// here into a file, with the printer and the place chosen in the dialog.
TEST_F(Drucken, DruckenImDialogDrucktDieSeite) {
  const std::string drucker = dateidrucker();
  ASSERT_FALSE(drucker.empty()) << "GTK has no printer to a file";
  const auto datei = app_test::fresh_folder("drucken") / "beleg.pdf";
  window_test::press_key(app_test::main_window(), GDK_KEY_p, GDK_CONTROL_MASK);
  GtkPrintUnixDialog* dialog = nullptr;
  ASSERT_TRUE(window_test::spin_until(
      [&] {
        for (GtkWindow* window : window_test::shown_toplevels()) {
          if (druckdialog(window) && gtk_widget_get_mapped(GTK_WIDGET(window))) dialog = GTK_PRINT_UNIX_DIALOG(window);
        }
        return dialog != nullptr;
      },
      30s));
  GtkPrintSettings* einstellungen = gtk_print_settings_new();
  gtk_print_settings_set_printer(einstellungen, drucker.c_str());
  gtk_print_settings_set(einstellungen, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
  gchar* ziel = g_filename_to_uri(datei.c_str(), nullptr, nullptr);
  gtk_print_settings_set(einstellungen, GTK_PRINT_SETTINGS_OUTPUT_URI, ziel);
  g_free(ziel);
  gtk_print_unix_dialog_set_settings(dialog, einstellungen);
  g_object_unref(einstellungen);
  ASSERT_TRUE(window_test::spin_until([&] {
    GtkPrinter* gewaehlt = gtk_print_unix_dialog_get_selected_printer(dialog);
    return gewaehlt && drucker == gtk_printer_get_name(gewaehlt);
  }));

  gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
  EXPECT_TRUE(window_test::spin_until(
      [&] {
        std::error_code fehler;
        return std::filesystem::file_size(datei, fehler) > 0 && !fehler;
      },
      30s))
      << datei;
  std::string anfang(4, '\0');
  std::ifstream(datei, std::ios::binary).read(anfang.data(), 4);
  EXPECT_EQ(anfang, "%PDF");
}

}  // namespace
