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
      case Was::Seite: freigabe.seite_geladen(); break;
      case Was::Anfrage: antworten.push_back(freigabe.oeffnen(jetzt)); break;
    }
  }
  EXPECT_EQ(antworten, GetParam().gestartet);
}

constexpr auto A = Was::Aktion;
constexpr auto S = Was::Seite;
constexpr auto R = Was::Anfrage;

INSTANTIATE_TEST_SUITE_P(
    Laeufe, OeffnerfreigabeFaelle,
    ::testing::Values(
        Fall{"one_click_one_start", {{S, 0ms}, {A, 1000ms}, {R, 1010ms}}, {true}},
        Fall{"a_storm_from_one_click_starts_once",
             {{S, 0ms}, {A, 1000ms}, {R, 1001ms}, {R, 1002ms}, {R, 1500ms}, {R, 9000ms}},
             {true, false, false, false}},
        Fall{"each_click_starts_once",
             {{S, 0ms}, {A, 1000ms}, {R, 1001ms}, {R, 1002ms}, {A, 2000ms}, {R, 2001ms}, {R, 2002ms}},
             {true, false, true, false}},
        Fall{"a_click_is_not_kept_for_later", {{S, 0ms}, {A, 1000ms}, {R, 11000ms}}, {false}},
        Fall{"a_click_counts_until_just_before_its_time_is_up", {{S, 0ms}, {A, 1000ms}, {R, 10999ms}}, {true}},
        Fall{"a_request_from_before_the_click_does_not_use_it", {{S, 0ms}, {A, 1000ms}, {R, 999ms}}, {false}},
        Fall{"the_first_page_may_leave_by_itself_once", {{R, 0ms}, {R, 10ms}}, {true, false}},
        Fall{"a_loaded_page_may_leave_by_itself_once", {{A, 0ms}, {S, 20000ms}, {R, 30000ms}, {R, 30001ms}},
             {true, false}},
        Fall{"a_page_that_saw_a_click_only_has_the_click",
             {{S, 0ms}, {A, 1000ms}, {R, 30000ms}}, {false}},
        Fall{"the_page_a_click_led_to_starts_once_between_them",
             {{A, 0ms}, {S, 500ms}, {R, 600ms}, {R, 700ms}}, {true, false}},
        Fall{"a_page_that_reloads_itself_leaves_once",
             {{S, 0ms}, {R, 100ms}, {S, 200ms}, {R, 300ms}, {S, 400ms}, {R, 500ms}}, {true, false, false}},
        Fall{"a_click_lets_the_next_page_leave_by_itself_again",
             {{S, 0ms}, {R, 100ms}, {A, 20000ms}, {S, 40000ms}, {R, 50000ms}}, {true, true}}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace zeltir
