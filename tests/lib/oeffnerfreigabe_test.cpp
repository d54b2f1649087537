// When a page may start the system opener, with the time handed in.
#include "lib/oeffnerfreigabe.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace zeltir {
namespace {

using namespace std::chrono_literals;
using Zeitpunkt = Oeffnerfreigabe::Zeitpunkt;

// Plays short scripts of user actions, page loads and opener requests against a fresh
// Oeffnerfreigabe and compares its answers with the expected ones. A row of the table holds the
// steps in the order in which they are applied. The loop turns their offsets into time points, so
// no case sleeps or reads a clock. State carries over from step to step within a row, but not
// between rows.
constexpr Zeitpunkt kStart{std::chrono::hours(1)};

// One step of a run: what happens, and when (after kStart).
enum class Was { Aktion, Seite, Anfrage };
struct Schritt {
  Was was;
  std::chrono::milliseconds wann;
};

struct Fall {
  const char* name;
  std::vector<Schritt> schritte;
  std::vector<bool> gestartet;  // the answers to the requests, in order
};

class OeffnerfreigabeFaelle : public ::testing::TestWithParam<Fall> {};

TEST_P(OeffnerfreigabeFaelle, BeantwortetJedeAnfrage) {
  Oeffnerfreigabe freigabe;
  std::vector<bool> antworten;
  for (const Schritt& s : GetParam().schritte) {
    const Zeitpunkt jetzt = kStart + s.wann;
    switch (s.was) {
      case Was::Aktion: freigabe.nutzeraktion(jetzt); break;
      // A page load passes no time: for this step only its position in the list counts, not its
      // offset.
      case Was::Seite: freigabe.seite_geladen(); break;
      case Was::Anfrage: antworten.push_back(freigabe.oeffnen(jetzt)); break;
    }
  }
  // Vector equality also compares the length, so a row needs exactly one expected answer per
  // request step.
  EXPECT_EQ(antworten, GetParam().gestartet);
}

constexpr auto A = Was::Aktion;
constexpr auto S = Was::Seite;
constexpr auto R = Was::Anfrage;

// The rows pin down two allowances. A click at 1000ms still counts at 10999ms (9999ms later) but
// not at 11000ms, and a request stamped 999ms cannot use it. A page may also leave once without a
// click, even 10000ms after loading (20000ms to 30000ms). Loading again does not renew this; a
// click in between does.
INSTANTIATE_TEST_SUITE_P(
    Laeufe, OeffnerfreigabeFaelle,
    ::testing::Values(
        Fall{"ein_klick_ein_start", {{S, 0ms}, {A, 1000ms}, {R, 1010ms}}, {true}},
        Fall{"ein_sturm_aus_einem_klick_startet_einmal",
             {{S, 0ms}, {A, 1000ms}, {R, 1001ms}, {R, 1002ms}, {R, 1500ms}, {R, 9000ms}},
             {true, false, false, false}},
        Fall{"jeder_klick_startet_einmal",
             {{S, 0ms}, {A, 1000ms}, {R, 1001ms}, {R, 1002ms}, {A, 2000ms}, {R, 2001ms}, {R, 2002ms}},
             {true, false, true, false}},
        Fall{"ein_klick_wird_nicht_fuer_spaeter_aufgehoben", {{S, 0ms}, {A, 1000ms}, {R, 11000ms}}, {false}},
        Fall{"ein_klick_zaehlt_bis_kurz_bevor_seine_zeit_um_ist", {{S, 0ms}, {A, 1000ms}, {R, 10999ms}}, {true}},
        Fall{"eine_anfrage_von_vor_dem_klick_nutzt_ihn_nicht", {{S, 0ms}, {A, 1000ms}, {R, 999ms}}, {false}},
        Fall{"die_erste_seite_darf_einmal_von_sich_aus_hinaus", {{R, 0ms}, {R, 10ms}}, {true, false}},
        Fall{"eine_geladene_seite_darf_einmal_von_sich_aus_hinaus",
             {{A, 0ms}, {S, 20000ms}, {R, 30000ms}, {R, 30001ms}},
             {true, false}},
        Fall{"eine_seite_die_einen_klick_sah_hat_nur_den_klick",
             {{S, 0ms}, {A, 1000ms}, {R, 30000ms}}, {false}},
        Fall{"die_seite_zu_der_ein_klick_fuehrte_startet_einmal_zwischen_beiden",
             {{A, 0ms}, {S, 500ms}, {R, 600ms}, {R, 700ms}}, {true, false}},
        Fall{"eine_seite_die_sich_selbst_neu_laedt_geht_einmal_hinaus",
             {{S, 0ms}, {R, 100ms}, {S, 200ms}, {R, 300ms}, {S, 400ms}, {R, 500ms}}, {true, false, false}},
        Fall{"ein_klick_mit_neuem_fenster_und_eine_seite_die_von_sich_aus_geht_starten_einmal",
             {{S, 0ms}, {A, 1000ms}, {R, 1010ms}, {S, 1100ms}, {R, 1200ms}}, {true, false}},
        Fall{"ein_klick_laesst_die_naechste_seite_wieder_von_sich_aus_hinaus",
             {{S, 0ms}, {R, 100ms}, {A, 20000ms}, {S, 40000ms}, {R, 50000ms}}, {true, true}}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace zeltir
