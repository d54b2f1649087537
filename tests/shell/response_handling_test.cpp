/*
 * Checks whether a response is shown or saved, given whether its type can be shown and which
 * disposition type its header names, if any. A type that cannot be shown is saved even when the
 * header says inline; one that can be shown is saved only for an attachment.
 */
#include "shell/response_handling.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "support/case_name.hpp"

namespace {

struct ResponseCase {
  const char* name;
  bool type_shown;
  // nullopt stands for a response without the header, which is a different input from a header
  // with an empty type.
  std::optional<std::string_view> disposition_type;
  shell::ResponseHandling expected;
};

class HandleResponse : public testing::TestWithParam<ResponseCase> {};

TEST_P(HandleResponse, SavesWhatCannotBeShownOrAsksToBeSaved) {
  EXPECT_EQ(shell::handle_response(GetParam().type_shown, GetParam().disposition_type), GetParam().expected);
}

using enum shell::ResponseHandling;
// The word attachment must match as a whole but in any case: ATTACHMENT saves, while attachments
// and attach show.
INSTANTIATE_TEST_SUITE_P(
    Cases, HandleResponse,
    testing::Values(ResponseCase{"shown_type_without_header", true, std::nullopt, Show},
                    ResponseCase{"shown_type_inline", true, "inline", Show},
                    ResponseCase{"shown_type_attachment", true, "attachment", Save},
                    ResponseCase{"attachment_in_capitals", true, "ATTACHMENT", Save},
                    ResponseCase{"attachment_in_mixed_case", true, "AttachMent", Save},
                    ResponseCase{"a_longer_word_is_no_attachment", true, "attachments", Show},
                    ResponseCase{"a_shorter_word_is_no_attachment", true, "attach", Show},
                    ResponseCase{"empty_type", true, "", Show},
                    ResponseCase{"unknown_type", true, "form-data", Show},
                    ResponseCase{"type_not_shown_without_header", false, std::nullopt, Save},
                    ResponseCase{"type_not_shown_inline", false, "inline", Save}),
    zeltir::test::CaseName());

}  // namespace
