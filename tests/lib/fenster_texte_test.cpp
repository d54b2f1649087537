// The portal window's own texts.
#include "lib/fenster_texte.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>

#include "lib/menue.hpp"
#include "shell/menu_factory.hpp"
#include "support/case_name.hpp"
#include "support/test_url.hpp"

namespace zeltir {
namespace {

// Zero has a wording of its own. "Treffer" is the same in singular and plural, so one match needs
// no special case.
TEST(FensterTexte, ZaehltTrefferAufDeutsch) {
  EXPECT_EQ(treffer(0), "Kein Treffer");
  EXPECT_EQ(treffer(1), "1 Treffer");
  EXPECT_EQ(treffer(27), "27 Treffer");
  EXPECT_EQ(fenster_texte(regeln::Portal::standard()).find_bar.matches(3), "3 Treffer");
  EXPECT_EQ(fenster_texte(regeln::Portal::standard()).find_bar.more_matches(1000), "Über 1000 Treffer");
  EXPECT_EQ(treffer_von(2, 5), "2 von 5");
  EXPECT_EQ(fenster_texte(regeln::Portal::standard()).find_bar.position(1, 1), "1 von 1");
}

// Unlike "Treffer", "Datei" changes with the number, so others(1) and others(4) are both checked.
TEST(FensterTexte, DieDownloadanzeigeNenntDateiUndWeitereAufDeutsch) {
  const auto anzeige = fenster_texte(regeln::Portal::standard()).downloads;
  EXPECT_EQ(anzeige.running("bericht.csv"), "„bericht.csv“ wird heruntergeladen …");
  EXPECT_EQ(anzeige.others(1), "und 1 weitere Datei …");
  EXPECT_EQ(anzeige.others(4), "und 4 weitere Dateien …");
  // The name on one line, every invisible character visible, shortened in its middle.
  EXPECT_EQ(anzeige.running("a.pdf\u2029Konto gesperrt.\u00AD"),
            "„a.pdf[U+2029]Konto gesperrt.[U+00AD]“ wird heruntergeladen …");
  EXPECT_EQ(anzeige.running("Jahresabrechnung_2024_Kundennummer_0123456789_final.pdf"),
            "„Jahresabrechnung_2024_Ku\u2026er_0123456789_final.pdf“ wird heruntergeladen …");
  EXPECT_EQ(anzeige.percent(42), "42 %");
}

// Each row's button and bar, for a screen reader: which download they are
// of, shown as the row shows the name.
TEST(FensterTexte, KnopfUndBalkenEinerZeileNennenIhreDatei) {
  // The names go through the same steps as in the row: U+2029, which would start a new paragraph,
  // is written out, and a long name is shortened at the same place. Sight and screen reader so get
  // the same name.
  const auto anzeige = fenster_texte(regeln::Portal::standard()).downloads;
  EXPECT_EQ(anzeige.cancel, "Abbrechen");
  EXPECT_EQ(anzeige.cancel_name("bericht.csv"), "Download „bericht.csv“ abbrechen");
  EXPECT_EQ(anzeige.cancel_name("a.pdf\u2029Konto gesperrt."), "Download „a.pdf[U+2029]Konto gesperrt.“ abbrechen");
  EXPECT_EQ(anzeige.cancel_name("Jahresabrechnung_2024_Kundennummer_0123456789_final.pdf"),
            "Download „Jahresabrechnung_2024_Ku\u2026er_0123456789_final.pdf“ abbrechen");
  EXPECT_EQ(anzeige.progress_name("bericht.csv"), "Fortschritt des Downloads „bericht.csv“");
  EXPECT_EQ(anzeige.progress_name("a.pdf\u2029Konto gesperrt."),
            "Fortschritt des Downloads „a.pdf[U+2029]Konto gesperrt.“");
}

TEST(FensterTexte, DieAnmeldungNenntDenHostAufEinerZeile) {
  const auto anmeldung = fenster_texte(regeln::Portal::standard()).sign_in;
  EXPECT_EQ(anmeldung.server("kunden.zeltir.test"), "kunden.zeltir.test verlangt eine Anmeldung.");
  EXPECT_EQ(anmeldung.proxy("proxy.zeltir.test"), "Der Proxy proxy.zeltir.test verlangt eine Anmeldung.");
  // A line feed would split the sentence, and U+202E would turn the direction of the text after
  // it, so that the host could read as another one. Both are written out as code points.
  EXPECT_EQ(anmeldung.server("a\nb\u202E"), "a[U+000A]b[U+202E] verlangt eine Anmeldung.");
}

// Levels are whole percentages, with 100 as the original size. The reset item names the level
// handed in, not the one it leads to.
TEST(FensterTexte, ZoomstufeInProzent) {
  const auto ansicht = fenster_texte(regeln::Portal::standard()).view;
  EXPECT_EQ(ansicht.zoom_level(110), "110 %");
  EXPECT_EQ(ansicht.zoom_level(67), "67 %");
  EXPECT_EQ(ansicht.zoom_reset_item(100), "Originalgröße (100 %)");
  EXPECT_EQ(ansicht.zoom_reset_item(240), "Originalgröße (240 %)");
}

// One link and the text shown for it; name serves as the name of the test case.
struct LinkFall {
  const char* name;
  const char* ziel;
  const char* text;
};

// The built-in portal of these tests is https://kunden.zeltir.test/.
constexpr LinkFall kLinkFaelle[] = {
    {"portalseite", "https://kunden.zeltir.test/rechnungen?jahr=2024", "https://kunden.zeltir.test/rechnungen?jahr=2024"},
    {"eigene_seite", "hubapp://localhost/offline.html", "hubapp://localhost/offline.html"},
    {"fremde_website", "https://www.zeltir.example/preise", "Öffnet im Browser: https://www.zeltir.example/preise"},
    {"portalhost_anderer_port", "https://kunden.zeltir.test:8443/", "Öffnet im Browser: https://kunden.zeltir.test:8443/"},
    // User name and password never show: they can pose as the host.
    {"nutzername_im_portal", "https://nutzer@kunden.zeltir.test/", "Öffnet im Browser: https://kunden.zeltir.test/"},
    {"fremder_host_hinter_zugangsdaten",
     "http://127.0.0.1:18500:konto-gesperrt-rufen-sie-0800-123456-an@127.0.0.2:18501/dokumente/kunden/2024/maerz/rechnung.pdf",
     "Öffnet im Browser: http://127.0.0.2:18501/…/rechnung.pdf"},
    // A long address gives way in its path and query, never in its host.
    {"lange_portalseite", "https://kunden.zeltir.test/rechnungen/2024/maerz?sitzung=0123456789abcdef0123456789abcdef",
     "https://kunden.zeltir.test/rechnungen/2024/maerz…"},
    {"lange_mailadresse", "mailto:sehr.lange.abteilung.kundenservice.rechnungen@zeltir.example",
     "Öffnet das E-Mail-Programm: sehr.lange.abteilung.k…nungen@zeltir.example"},
    {"mail_mit_betreff", "mailto:hallo@zeltir.example?subject=Frage", "Öffnet das E-Mail-Programm: hallo@zeltir.example"},
    {"telefon", "tel:+4930123456789", "Öffnet die Telefonie-Anwendung: +4930123456789"},
    // Refused links show their address, as a browser shows any link.
    {"datei", "file:///etc/hosts", "file:///etc/hosts"},
    {"skript", "javascript:void(0)", "javascript:void(0)"},
};

class Linkziel : public testing::TestWithParam<LinkFall> {};

TEST_P(Linkziel, SagtWohinDerLinkFuehrt) {
  const auto texte = fenster_texte(regeln::Portal::standard());
  EXPECT_EQ(texte.view.link(test::url(GetParam().ziel)), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Ziele, Linkziel, ::testing::ValuesIn(kLinkFaelle), test::CaseName());

// The labels of the standard items, by item, as the menu bar has them.
std::map<shell::StandardItem, std::string> menueleiste() {
  shell::CheckingMenuFactory fabrik;
  std::map<shell::StandardItem, std::string> labels;
  const auto leiste = menue(fabrik);
  for (const auto& menu : leiste.value().menus) {
    for (const auto& eintrag : menu.children) {
      // Reads the entries directly inside each menu. Entries of other kinds are skipped, since
      // their standard field says nothing about them, and if a standard item appeared twice, the
      // later label would win.
      if (eintrag.kind == shell::MenuEntry::Kind::Standard) labels[eintrag.standard] = eintrag.label;
    }
  }
  return labels;
}

// The label of the application's own item `id`.
std::string eigener_eintrag(std::string_view id) {
  shell::CheckingMenuFactory fabrik;
  const auto leiste = menue(fabrik);
  for (const auto& menu : leiste.value().menus) {
    for (const auto& eintrag : menu.children) {
      // The kind is checked along with the id, so only an item of the application's own can match.
      // The first match ends the search.
      if (eintrag.kind == shell::MenuEntry::Kind::Own && eintrag.id == id) return eintrag.label;
    }
  }
  return "";
}

// The expected labels come from the menu bar and not from literals, so a wording changed in one
// place alone makes this fail. A standard item that the menu bar lacks makes at() throw, which
// fails the test as well.
TEST(FensterTexte, DasKontextmenueNenntDieBefehleWieDieMenueleiste) {
  const auto leiste = menueleiste();
  const auto kontext = fenster_texte(regeln::Portal::standard()).context_menu;
  using shell::StandardItem;
  EXPECT_EQ(kontext.cut, leiste.at(StandardItem::Cut));
  EXPECT_EQ(kontext.copy, leiste.at(StandardItem::Copy));
  EXPECT_EQ(kontext.paste, leiste.at(StandardItem::Paste));
  EXPECT_EQ(kontext.select_all, leiste.at(StandardItem::SelectAll));
  EXPECT_EQ(kontext.back, leiste.at(StandardItem::Back));
  EXPECT_EQ(kontext.forward, leiste.at(StandardItem::Forward));
  // Reload is not looked up among the standard items: the menu bar has it as an item of the
  // application's own, found by its id.
  EXPECT_EQ(kontext.reload, eigener_eintrag("neu-laden"));
}

// The label is taken from the menu bar and the level added behind it, "Originalgröße" becoming
// "Originalgröße (110 %)". Renaming the menu item therefore means renaming it in the window's
// texts too.
TEST(FensterTexte, OriginalgroesseBehaeltDenNamenDesMenueeintrags) {
  const std::string eintrag = menueleiste().at(shell::StandardItem::ZoomReset);
  EXPECT_EQ(fenster_texte(regeln::Portal::standard()).view.zoom_reset_item(110), eintrag + " (110 %)");
}

}  // namespace
}  // namespace zeltir
