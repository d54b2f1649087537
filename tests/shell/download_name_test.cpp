/*
 * Checks which of three sources names a download: the name the server sent, the last segment of
 * the address, or the engine's suggestion. A server name that is not empty wins; after that, the
 * segment replaces a suggestion that was derived from it, and any other suggestion stands.
 */
#include "shell/download_name.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "support/case_name.hpp"

namespace {

struct Case {
  const char* name;
  // nullopt means the server sent no name, "" that it sent an empty one; both lead on to the
  // address.
  std::optional<std::string> disposition;
  std::string_view address;
  std::string_view suggestion;
  std::string_view proposed;
};

class ProposedName : public testing::TestWithParam<Case> {};

TEST_P(ProposedName, IsTheNameTheServerSent) {
  auto address = url::parse_optional(GetParam().address);
  ASSERT_TRUE(address);
  EXPECT_EQ(shell::proposed_download_name(GetParam().disposition, *address, GetParam().suggestion),
            GetParam().proposed);
}

// "Rechnung%3A2024%3F.pdf" decodes to "Rechnung:2024?.pdf". The suggestion differs from it only by
// "_" in place of ":" and "?", so the decoded segment is proposed. "123" has nothing in common
// with "Export_2024.csv", so there the suggestion stays.
INSTANTIATE_TEST_SUITE_P(
    Downloads, ProposedName,
    testing::Values(
        // The server's Content-Disposition name, unchanged.
        Case{"disposition_kept_as_sent", "Rechnung:2024?.pdf", "https://p.example/dl", "Rechnung_2024_.pdf",
             "Rechnung:2024?.pdf"},
        Case{"empty_disposition_from_the_address", "", "https://p.example/a.pdf", "a.pdf", "a.pdf"},
        // The engine made its suggestion from the URL: the decoded segment.
        Case{"decoded_segment", std::nullopt, "https://p.example/f/Rechnung%3A2024%3F.pdf", "Rechnung_2024_.pdf",
             "Rechnung:2024?.pdf"},
        Case{"segment_without_query_and_fragment", std::nullopt, "https://p.example/f/bericht.pdf?x=1#y",
             "bericht.pdf", "bericht.pdf"},
        Case{"decoded_slash_leaves_the_last_part", std::nullopt, "https://p.example/a%2Fb%3A.txt", "b_.txt", "b:.txt"},
        Case{"bad_percent_kept", std::nullopt, "https://p.example/%zz%4", "%zz%4", "%zz%4"},
        Case{"folder_address_names_nothing", std::nullopt, "https://p.example/f/", "", ""},
        Case{"suggestion_empty_takes_the_segment", std::nullopt, "https://p.example/f/x", "", "x"},
        // The page named it (a download attribute): the engine's suggestion.
        Case{"named_by_the_page", std::nullopt, "https://p.example/api/123", "Export_2024.csv",
             "Export_2024.csv"},
        Case{"blob", std::nullopt, "blob:https://p.example/0b2c-11", "liste.csv", "liste.csv"},
        Case{"data", std::nullopt, "data:text/plain,hi", "download", "download"}),
    zeltir::test::CaseName());

}  // namespace
