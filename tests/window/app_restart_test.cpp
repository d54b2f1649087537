// What the portal stored survives a restart: its cookie comes back with the
// first request of the next start. Two runs of the application, one after the
// other, in the same folders and with their test portal on the same port.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <fstream>
#include <string>
#include <vector>

#include "app_child_process.hpp"
#include "support/window_test.hpp"

namespace {

std::vector<std::string> zeilen(const std::filesystem::path& datei) {
  std::vector<std::string> alle;
  std::ifstream ein(datei);
  for (std::string zeile; std::getline(ein, zeile);) alle.push_back(zeile);
  return alle;
}

TEST(Neustart, DasCookieDesPortalsKommtBeimNaechstenStartMit) {
  const auto ordner = app_test::fresh_folder("neustart");
  const auto port = app_test::free_port();
  const auto protokoll = ordner / "cookies.txt";
  for (std::size_t lauf = 1; lauf <= 2; ++lauf) {
    auto anwendung = app_test::ChildApplication::start(ordner, port, {{"ZELTIR_TEST_PORTAL_COOKIE_LOG", protokoll}});
    ASSERT_TRUE(anwendung);
    // The image after the page is asked for once the page, and its cookie, have arrived.
    ASSERT_TRUE(window_test::spin_until([&] { return zeilen(protokoll).size() >= 2 * lauf; }, std::chrono::seconds(20)))
        << "run " << lauf;
    ASSERT_TRUE(anwendung->window());
    ASSERT_TRUE(anwendung->press("ctrl+q"));
    const auto status = anwendung->wait_for_exit();
    ASSERT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "run " << lauf;
  }
  EXPECT_EQ(zeilen(protokoll),
            (std::vector<std::string>{"/ -", "/gezaehlt besuche=1", "/ besuche=1", "/gezaehlt besuche=2"}));
}

}  // namespace
