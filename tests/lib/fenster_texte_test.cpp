// The portal window's own texts.
#include "lib/fenster_texte.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "lib/menue.hpp"
#include "shell/menu_factory.hpp"

namespace zeltir {
namespace {

TEST(FensterTexte, ZaehltTrefferAufDeutsch) {
  EXPECT_EQ(treffer(0), "Kein Treffer");
  EXPECT_EQ(treffer(1), "1 Treffer");
  EXPECT_EQ(treffer(27), "27 Treffer");
  EXPECT_EQ(fenster_texte().find_bar.matches(3), "3 Treffer");
  EXPECT_EQ(fenster_texte().find_bar.more_matches(1000), "Über 1000 Treffer");
}

TEST(FensterTexte, DieDownloadanzeigeNenntDateiUndWeitereAufDeutsch) {
  const auto laufen = fenster_texte().downloads.running;
  EXPECT_EQ(laufen("bericht.csv", 0), "„bericht.csv“ wird heruntergeladen …");
  EXPECT_EQ(laufen("bericht.csv", 1), "„bericht.csv“ und 1 weitere Datei werden heruntergeladen …");
  EXPECT_EQ(laufen("bericht.csv", 4), "„bericht.csv“ und 4 weitere Dateien werden heruntergeladen …");
  EXPECT_EQ(fenster_texte().downloads.percent(42), "42 %");
}

// The labels of the standard items, by item, as the menu bar has them.
std::map<shell::StandardItem, std::string> menueleiste() {
  shell::CheckingMenuFactory fabrik;
  std::map<shell::StandardItem, std::string> labels;
  const auto leiste = menue(fabrik);
  for (const auto& menu : leiste.value().menus) {
    for (const auto& eintrag : menu.children) {
      if (eintrag.kind == shell::MenuEntry::Kind::Standard) labels[eintrag.standard] = eintrag.label;
    }
  }
  return labels;
}

TEST(FensterTexte, DasKontextmenueNenntDieBefehleWieDieMenueleiste) {
  const auto leiste = menueleiste();
  const auto kontext = fenster_texte().context_menu;
  using shell::StandardItem;
  EXPECT_EQ(kontext.cut, leiste.at(StandardItem::Cut));
  EXPECT_EQ(kontext.copy, leiste.at(StandardItem::Copy));
  EXPECT_EQ(kontext.paste, leiste.at(StandardItem::Paste));
  EXPECT_EQ(kontext.select_all, leiste.at(StandardItem::SelectAll));
  EXPECT_EQ(kontext.back, leiste.at(StandardItem::Back));
  EXPECT_EQ(kontext.forward, leiste.at(StandardItem::Forward));
}

TEST(FensterTexte, SkriptdialogeAntwortenAufDeutsch) {
  const auto dialoge = fenster_texte().script_dialogs;
  EXPECT_EQ(dialoge.title, "ZELTIR HUB");
  EXPECT_EQ(dialoge.ok, "OK");
  EXPECT_EQ(dialoge.cancel, "Abbrechen");
  EXPECT_EQ(dialoge.leave, "Verlassen");
  EXPECT_EQ(dialoge.stay, "Bleiben");
}

}  // namespace
}  // namespace zeltir
