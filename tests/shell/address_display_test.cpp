#include "shell/address_display.hpp"

#include <gtest/gtest.h>

#include <string>

#include "shell/display_text.hpp"
#include "support/case_name.hpp"
#include "support/test_url.hpp"

namespace {

struct Case {
  const char* name;
  const char* address;
  std::size_t max_length;
  const char* shown;
};

class AddressDisplay : public testing::TestWithParam<Case> {};

TEST_P(AddressDisplay, KeepsTheHostWhole) {
  const std::string shown = shell::address_display(zeltir::test::url(GetParam().address), GetParam().max_length);
  EXPECT_EQ(shown, GetParam().shown);
  EXPECT_LE(shell::character_count(shown), GetParam().max_length);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, AddressDisplay,
    testing::Values(
        Case{"short_address_whole", "https://p.example/a/b?c=1#d", 72, "https://p.example/a/b?c=1#d"},
        Case{"user_and_password_never", "https://nutzer:geheim@p.example/", 72, "https://p.example/"},
        // The credentials pose as a host; the real one is after the "@".
        Case{"host_behind_credentials",
             "http://127.0.0.1:18500:konto-gesperrt-bitte-anrufen-0800-123456@127.0.0.2:18501/download/"
             "kunden/2024/rechnung.pdf",
             53, "http://127.0.0.2:18501/\u2026/rechnung.pdf"},
        Case{"query_goes_first", "https://p.example/rechnungen/2024?sitzung=0123456789abcdef0123456789", 40,
             "https://p.example/rechnungen/2024\u2026"},
        Case{"fragment_goes_first", "https://p.example/a#0123456789012345678901234567890123456789", 30,
             "https://p.example/a\u2026"},
        Case{"folders_then", "https://p.example/eins/zwei/drei/vier/fuenf/bericht.pdf", 40,
             "https://p.example/\u2026/bericht.pdf"},
        Case{"long_name_in_its_middle", "https://p.example/a/Jahresabrechnung_2024_Kunde_123456.pdf", 40,
             "https://p.example/\u2026/Jahresabre\u202623456.pdf"},
        Case{"no_room_for_the_path", "https://p.example/Jahresabrechnung_2024.pdf", 21, "https://p.example/\u2026"},
        Case{"port_stays", "https://p.example:8443/eins/zwei/drei/vier.pdf", 36, "https://p.example:8443/\u2026/vier.pdf"},
        Case{"long_host_keeps_its_end", "https://a.very.long.subdomain.chain.bank.example/x", 30,
             "https://\u2026in.chain.bank.example"},
        Case{"ipv6_host", "http://[2001:db8::1]:8080/a/b/c/d/e/f/g/h.txt", 35, "http://[2001:db8::1]:8080/\u2026/h.txt"},
        Case{"without_host_from_the_middle", "data:text/plain,0123456789012345678901234567890123456789", 20,
             "data:text/\u2026123456789"},
        Case{"file_address", "file:///etc/hosts", 72, "file:///etc/hosts"}),
    zeltir::test::CaseName());

}  // namespace
