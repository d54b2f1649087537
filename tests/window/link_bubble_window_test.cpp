// The bubble at the bottom edge of the page that says where a link leads:
// shown while the display's pointer rests on a link or a link has the focus
// from Tab, in German for a link the system opens, gone when the pointer
// leaves, out of the pointer's way and never taking room from the page.
#include <gtest/gtest.h>

#include <string>

#include "app_display.hpp"
#include "app_window.hpp"
#include "shown_page.hpp"
#include "support/app_application.hpp"
#include "support/window_test.hpp"

namespace {

using window_test::portal;

constexpr const char* kSeite =
    "<!DOCTYPE html><title>Links</title><style>a { display: block; margin: 1em; }</style>"
    "<p id=text>Kein Link</p>"
    "<a id=portal href=/ziel?von=blase>Im Portal</a>"
    "<a id=aussen href=https://www.zeltir.example/preise>Nach außen</a>"
    "<a id=mail href=mailto:hallo@zeltir.example?subject=Frage>E-Mail</a>"
    "<a id=telefon href=tel:+4930123456789>Anrufen</a>"
    "<button id=knopf>Kein Link</button>"
    "<a id=getarnt href='http://127.0.0.1:18500:konto-gesperrt-rufen-sie-0800-123456-an@127.0.0.2:18501/"
    "dokumente/kunden/2024/maerz/rechnung.pdf'>Rechnung</a>";

// The bubble's label, shown or not.
GtkLabel* blase() {
  GtkWidget* overlay = window_test::find_widget(GTK_WIDGET(app_test::main_window()), GTK_TYPE_OVERLAY);
  return GTK_LABEL(window_test::find_widget(
      overlay, [](GtkWidget* w) { return GTK_IS_LABEL(w) && gtk_widget_get_valign(w) == GTK_ALIGN_END; }));
}

// The bubble's text; empty while it is not shown.
std::string blasentext() {
  GtkLabel* label = blase();
  return label && gtk_widget_get_mapped(GTK_WIDGET(label)) ? gtk_label_get_text(label) : "";
}

class Links : public app_test::ShownPage {
 protected:
  Links() : ShownPage("/links", kSeite) {}
};

struct HoverFall {
  const char* name;
  const char* link;
  const char* text;  // what the bubble says; a path stands for the portal's address of it
};

std::string erwartet(const HoverFall& fall) {
  return fall.text[0] == '/' ? portal().url(fall.text) : fall.text;
}

class Linkblase : public Links, public testing::WithParamInterface<HoverFall> {};

TEST_P(Linkblase, SagtWohinDerLinkUnterDemZeigerFuehrt) {
  ASSERT_TRUE(app_test::point_at("document.getElementById('" + std::string(GetParam().link) + "')"));
  const std::string text = erwartet(GetParam());
  EXPECT_TRUE(window_test::spin_until([&] { return blasentext() == text; })) << blasentext();
  app_test::screenshot_if_asked(std::string("linkblase_") + GetParam().name);

  ASSERT_TRUE(app_test::point_at("document.getElementById('text')"));
  EXPECT_TRUE(window_test::spin_until([] { return blasentext().empty(); })) << blasentext();
}

INSTANTIATE_TEST_SUITE_P(
    Links, Linkblase,
    testing::Values(HoverFall{"im_portal", "portal", "/ziel?von=blase"},
                    HoverFall{"nach_aussen", "aussen", "Öffnet im Browser: https://www.zeltir.example/preise"},
                    HoverFall{"e_mail", "mail", "Öffnet das E-Mail-Programm: hallo@zeltir.example"},
                    HoverFall{"telefon", "telefon", "Öffnet die Telefonie-Anwendung: +4930123456789"},
                    // Credentials that pose as the portal's address never show.
                    HoverFall{"fremder_host_hinter_zugangsdaten", "getarnt",
                              "Öffnet im Browser: http://127.0.0.2:18501/…/rechnung.pdf"}),
    [](const auto& fall) { return std::string(fall.param.name); });

TEST_F(Links, DieBlaseFolgtDemFokusMitTab) {
  // The pointer away from every link, over the page.
  ASSERT_TRUE(app_test::point_at("document.getElementById('text')"));
  ASSERT_EQ(app_test::in_page("(document.activeElement.blur(), 'frei')"), "frei");
  ASSERT_TRUE(app_test::type_keys("Tab"));
  EXPECT_TRUE(window_test::spin_until([] { return blasentext() == portal().url("/ziel?von=blase"); })) << blasentext();
  ASSERT_TRUE(app_test::type_keys("Tab"));
  EXPECT_TRUE(window_test::spin_until([] {
    return blasentext() == "Öffnet im Browser: https://www.zeltir.example/preise";
  })) << blasentext();
  app_test::screenshot_if_asked("linkblase_tab");
  ASSERT_EQ(app_test::in_page("(document.getElementById('knopf').focus(), 'ok')"), "ok");
  ASSERT_TRUE(app_test::type_keys("shift+Tab"));
  EXPECT_TRUE(window_test::spin_until([] { return blasentext() == "Öffnet die Telefonie-Anwendung: +4930123456789"; }))
      << blasentext();
  // Onto the button: no link, no bubble.
  ASSERT_TRUE(app_test::type_keys("Tab"));
  EXPECT_TRUE(window_test::spin_until([] { return blasentext().empty(); })) << blasentext();
}

TEST_F(Links, DieBlaseNimmtDerSeiteKeinenPlatzUndWeichtDemZeigerAus) {
  GtkWidget* view = GTK_WIDGET(app_test::main_view());
  const int hoehe = gtk_widget_get_allocated_height(view);
  const int breite = gtk_widget_get_allocated_width(view);
  ASSERT_TRUE(app_test::point_at("document.getElementById('portal')"));
  ASSERT_TRUE(window_test::spin_until([] { return !blasentext().empty(); }));
  EXPECT_EQ(gtk_widget_get_allocated_height(view), hoehe);
  EXPECT_EQ(gtk_widget_get_allocated_width(view), breite);
  EXPECT_EQ(gtk_widget_get_halign(GTK_WIDGET(blase())), GTK_ALIGN_START);

  // A link low on the page, under the bubble: the bubble goes to the other corner.
  ASSERT_EQ(app_test::in_page("(() => { const a = document.getElementById('portal');"
                              " a.style.position = 'fixed'; a.style.left = '0'; a.style.bottom = '0';"
                              " a.style.margin = '0'; return 'unten'; })()"),
            "unten");
  ASSERT_TRUE(app_test::point_at("document.getElementById('portal')"));
  EXPECT_TRUE(window_test::spin_until([] { return gtk_widget_get_halign(GTK_WIDGET(blase())) == GTK_ALIGN_END; }));
  EXPECT_EQ(blasentext(), portal().url("/ziel?von=blase"));
  app_test::screenshot_if_asked("linkblase_ausgewichen");
}

}  // namespace
