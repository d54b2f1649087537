#include "support/app_application.hpp"

#include <charconv>
#include <cstdlib>
#include <string_view>

#include "lib/start.hpp"
#include "support/window_test.hpp"

namespace window_test {
namespace {

std::uint16_t port_from_environment() {
  const char* text = std::getenv("ZELTIR_TEST_PORTAL_PORT");
  if (text == nullptr) return 0;
  std::uint16_t port = 0;
  std::string_view digits(text);
  std::from_chars(digits.data(), digits.data() + digits.size(), port);
  return port;
}

}  // namespace

zeltir::test::TestPortal& portal() {
  // Never destroyed: the loop and detached watchdogs may outlive any scope.
  static auto* instance = [] {
    auto* made = new zeltir::test::TestPortal(port_from_environment());
    if (std::getenv("ZELTIR_TEST_PORTAL_REFUSES") != nullptr) made->stop();
    return made;
  }();
  return *instance;
}

regeln::Portal portal_record() { return {"http", "127.0.0.1", portal().port()}; }

shell::Result<std::unique_ptr<shell::BuiltApplication>> build_application() {
  return zeltir::anwendung_bauen(portal_record());
}

}  // namespace window_test
