// The "Bearbeiten" items act on the text field the user is in, on a portal
// page: by the menu and by their shortcuts. The page's scripts reach the two
// fields by their ids, "quelle" and "ziel".
#include <gtest/gtest.h>

#include <string>

#include "app_window.hpp"
#include "menu_widgets.hpp"
#include "shown_page.hpp"
#include "support/app_application.hpp"
#include "support/window_test.hpp"

namespace {

using app_test::in_page;
using window_test::portal;

constexpr const char* kFormular =
    "<!DOCTYPE html><title>Formular</title><input id=\"quelle\"><input id=\"ziel\">";

GtkClipboard* zwischenablage() { return gtk_clipboard_get(GDK_SELECTION_CLIPBOARD); }

// Empty when the clipboard holds no text, since GTK returns null then. GTK runs the main loop
// while it waits and hands over a copy, which is freed here.
std::string in_zwischenablage() {
  gchar* text = gtk_clipboard_wait_for_text(zwischenablage());
  std::string inhalt = text ? text : "";
  g_free(text);
  return inhalt;
}

class MenueBearbeiten : public app_test::ShownPage {
 protected:
  MenueBearbeiten() : ShownPage("/formular", kFormular) {}
  void SetUp() override {
    ShownPage::SetUp();
    // The clipboard outlives a single test. Both runs of KopierenEinfuegen copy the same text, so
    // without this the second could pass on what the first left behind.
    gtk_clipboard_set_text(zwischenablage(), "", -1);
  }

  // Chooses the item by the menu or presses its shortcut.
  static void waehle(const std::string& eintrag, guint taste, bool per_tastatur) {
    if (per_tastatur) {
      window_test::press_key(app_test::main_window(), taste, GDK_CONTROL_MASK);
    } else {
      // A failed assertion leaves only this helper; the calling test goes on to its own checks.
      ASSERT_TRUE(menu_test::choose(app_test::main_window(), "Bearbeiten", eintrag)) << eintrag;
    }
  }

  // Polls for up to five seconds, because the edit reaches the page some time after the menu or
  // key event.
  static bool feld_zeigt(const std::string& id, const std::string& wert) {
    return window_test::spin_until(
        [&] { return in_page(id + ".value") == wert; }, std::chrono::seconds(5));
  }
};

class KopierenEinfuegen : public MenueBearbeiten, public testing::WithParamInterface<bool> {};

TEST_P(KopierenEinfuegen, BringtDenMarkiertenTextInsAndereFeld) {
  in_page("quelle.value = 'Rechnung 2024-17'; quelle.focus(); quelle.select()");
  waehle("Kopieren", GDK_KEY_c, GetParam());
  // Pasting before the copy has arrived would insert the old clipboard content, so this wait must
  // come first.
  ASSERT_TRUE(window_test::spin_until([] { return in_zwischenablage() == "Rechnung 2024-17"; }));

  in_page("ziel.focus()");
  waehle("Einfügen", GDK_KEY_v, GetParam());
  EXPECT_TRUE(feld_zeigt("ziel", "Rechnung 2024-17"));
  EXPECT_TRUE(feld_zeigt("quelle", "Rechnung 2024-17"));
}

// false takes the menu and true the keyboard.
INSTANTIATE_TEST_SUITE_P(Wege, KopierenEinfuegen, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& p) { return p.param ? "Tastatur" : "Menue"; });

TEST_F(MenueBearbeiten, AusschneidenNimmtDenTextAusDemFeld) {
  in_page("quelle.value = 'Kundennummer'; quelle.focus(); quelle.select()");
  waehle("Ausschneiden", GDK_KEY_x, false);
  EXPECT_TRUE(feld_zeigt("quelle", ""));
  EXPECT_TRUE(window_test::spin_until([] { return in_zwischenablage() == "Kundennummer"; }));
}

TEST_F(MenueBearbeiten, AllesAuswaehlenMarkiertDenGanzenFeldinhalt) {
  // Starts with a bare caret at 0, so the range 0-10, the ten characters of "Alles hier", can only
  // come from the menu item.
  in_page("quelle.value = 'Alles hier'; quelle.focus(); quelle.setSelectionRange(0, 0)");
  waehle("Alles auswählen", GDK_KEY_a, false);
  EXPECT_TRUE(window_test::spin_until([] {
    return in_page("[quelle.selectionStart, quelle.selectionEnd].join('-')") == "0-10";
  }));
}

TEST_F(MenueBearbeiten, RueckgaengigUndWiederholenNehmenDasGetippteZurueckUndWieder) {
  in_page("ziel.focus()");
  // Typed as key events, because a value set by script would give the undo history nothing to take
  // back.
  for (guint taste : {GDK_KEY_a, GDK_KEY_b, GDK_KEY_c}) window_test::press_key(app_test::main_window(), taste);
  ASSERT_TRUE(feld_zeigt("ziel", "abc"));

  waehle("Rückgängig", GDK_KEY_z, false);
  // One undo takes back all three letters together, not just the "c".
  EXPECT_TRUE(feld_zeigt("ziel", ""));
  ASSERT_TRUE(menu_test::choose(app_test::main_window(), "Bearbeiten", "Wiederholen"));
  EXPECT_TRUE(feld_zeigt("ziel", "abc"));
}

}  // namespace
