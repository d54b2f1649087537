// When a page may start the system opener. The opener is the user's: it
// starts once per user action (a click or a key press in the page), and once
// for a page that leaves by itself after it loaded without one (a forward to
// a sign-in elsewhere). Every further request is dropped, so neither a storm
// of requests from one click nor a page that reloads itself over and over
// can flood the desktop. Pure: the time is handed in.
#pragma once

#include <chrono>
#include <optional>

namespace zeltir {

class Oeffnerfreigabe {
 public:
  using Zeitpunkt = std::chrono::steady_clock::time_point;

  // How long a user action allows its one start: a page does not keep a click
  // for later.
  static constexpr std::chrono::seconds kAktionsfrist{10};

  // The user clicked or pressed a key in the page. The page's own allowance
  // gives way to the action's.
  void nutzeraktion(Zeitpunkt jetzt);

  // A page of the window began to show. It may leave by itself once, unless
  // the opener already started since the last user action: the page a click
  // led to does not add a second start to the click's one.
  void seite_geladen();

  // Whether a request arriving `jetzt` may start the opener. A start uses up
  // every allowance there is.
  bool oeffnen(Zeitpunkt jetzt);

 private:
  std::optional<Zeitpunkt> aktion_;  // the last user action, while its start is unused
  bool seite_darf_ = true;           // the window's first page counts as loaded without action
  bool geoeffnet_ = false;            // the opener started since the last user action
};

}  // namespace zeltir
