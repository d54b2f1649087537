/*
 * Builds menus through the checking factory, which returns data that can be compared without a
 * desktop. Items come first, submenus take finished items, and the bar takes finished submenus, so
 * a mistake shows at the step that makes it. The tests cover what an item keeps, which input is
 * refused with an error, and the order of the entries.
 */
#include "shell/menu_factory.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(MenuFactory, OwnItemKeepsIdLabelAndTheParsedShortcuts) {
  shell::CheckingMenuFactory factory;
  auto item = factory.own_item("neu-laden", "Seite neu laden", "CmdOrCtrl+R", {"F5", "Shift+F5"});
  ASSERT_TRUE(item);
  EXPECT_EQ(item.value().kind, shell::MenuEntry::Kind::Own);
  EXPECT_EQ(item.value().id, "neu-laden");
  EXPECT_EQ(item.value().label, "Seite neu laden");
  // "CmdOrCtrl" becomes the single flag `primary`, so the entry does not settle which of the two
  // keys is meant.
  EXPECT_EQ(item.value().accelerator, (shell::Accelerator{.primary = true, .key = "R"}));
  EXPECT_EQ(item.value().more_accelerators,
            (std::vector<shell::Accelerator>{{.key = "F5"}, {.shift = true, .key = "F5"}}));
}

TEST(MenuFactory, OwnItemWithoutShortcutIsFine) {
  shell::CheckingMenuFactory factory;
  auto item = factory.own_item("x", "X", "", {});
  ASSERT_TRUE(item);
  // An empty shortcut text means no shortcut; it is not treated as one that fails to parse.
  EXPECT_FALSE(item.value().accelerator.has_value());
}

TEST(MenuFactory, OwnItemWithoutIdIsAnError) {
  shell::CheckingMenuFactory factory;
  auto item = factory.own_item("", "Seite neu laden", "CmdOrCtrl+R", {});
  ASSERT_FALSE(item);
  // With no id to go by, the message has to name the item by its label.
  EXPECT_NE(item.error().message.find("Seite neu laden"), std::string::npos);
}

// Shown or further: a shortcut that does not parse refuses the item.
TEST(MenuFactory, OwnItemWithAnUnreadableShortcutIsAnError) {
  shell::CheckingMenuFactory factory;
  // The first item has the bad shortcut as its main one, the second as a further one behind a good
  // main one. Both errors must quote the bad text itself.
  for (auto item : {factory.own_item("startseite", "Zur Startseite", "CmdOrCtrl+Shift+Pos1", {}),
                    factory.own_item("startseite", "Zur Startseite", "CmdOrCtrl+Shift+H", {"CmdOrCtrl+Shift+Pos1"})}) {
    ASSERT_FALSE(item);
    EXPECT_NE(item.error().message.find("CmdOrCtrl+Shift+Pos1"), std::string::npos);
  }
}

TEST(MenuFactory, BarTakesMenusInOrder) {
  shell::CheckingMenuFactory factory;
  auto about = factory.standard_item(shell::StandardItem::About, "Über");
  auto sep = factory.separator();
  auto quit = factory.standard_item(shell::StandardItem::Quit, "Beenden");
  auto app = factory.submenu("App", {about.value(), sep.value(), quit.value()});
  auto view = factory.submenu("Ansicht", {factory.own_item("a", "A", "", {}).value()});
  auto bar = factory.bar({app.value(), view.value()});
  ASSERT_TRUE(bar);
  // The size is asserted before the entries are indexed, since an index past the end of a vector
  // is undefined.
  ASSERT_EQ(bar.value().menus.size(), 2u);
  EXPECT_EQ(bar.value().menus[0].label, "App");
  ASSERT_EQ(bar.value().menus[0].children.size(), 3u);
  EXPECT_EQ(bar.value().menus[0].children[1].kind, shell::MenuEntry::Kind::Separator);
  EXPECT_EQ(bar.value().menus[0].children[2].standard, shell::StandardItem::Quit);
  EXPECT_EQ(bar.value().menus[1].children[0].id, "a");
}

TEST(MenuFactory, BarRefusesAnEntryThatIsNoMenu) {
  shell::CheckingMenuFactory factory;
  auto menu = factory.submenu("Ansicht", {});
  // The first entry of the bar is a real menu, so the refusal can only come from this one.
  auto loose = factory.own_item("a", "A", "", {});
  EXPECT_FALSE(factory.bar({menu.value(), loose.value()}));
}

}  // namespace
