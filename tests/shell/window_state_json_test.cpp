/*
 * Checks the text form of the remembered windows in both directions: format_window_state must give
 * one exact layout, and parse_window_state must give back the same entries or nullopt. Most cases
 * are tables of texts run through a single assertion each. The accepted texts compare the complete
 * result, while the rejected ones expect nothing at all, even when part of the text could be used.
 * One shared sample entry ties the writer's expected text to the reader's expected values.
 */
#include "shell/window_state_json.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/case_name.hpp"

namespace shell {
namespace {

// The order is width, height, x, y, prev_x, prev_y, maximized, visible, decorated, fullscreen. The
// six numbers all differ, so two swapped ones show up in a comparison, and x is negative to cover
// the sign.
constexpr WindowStateEntry kSample{1180, 760, -40, 25, 12, 34, true, false, true, false};

// The same values as kSample in object form; the two must be changed together. It starts directly
// with its brace, which the deep-value test below cuts off to put another key in front.
constexpr const char* kSampleObject =
    R"({"width":1180,"height":760,"x":-40,"y":25,"prev_x":12,"prev_y":34,)"
    R"("maximized":true,"visible":false,"decorated":true,"fullscreen":false})";

TEST(WindowStateJson, WritesTheFixedIndentedForm) {
  // Two spaces per level, the fields in the order of the struct, and no line break after the last
  // brace.
  const std::string expected =
      "{\n"
      "  \"main\": {\n"
      "    \"width\": 1180,\n"
      "    \"height\": 760,\n"
      "    \"x\": -40,\n"
      "    \"y\": 25,\n"
      "    \"prev_x\": 12,\n"
      "    \"prev_y\": 34,\n"
      "    \"maximized\": true,\n"
      "    \"visible\": false,\n"
      "    \"decorated\": true,\n"
      "    \"fullscreen\": false\n"
      "  }\n"
      "}";
  EXPECT_EQ(format_window_state({{"main", kSample}}), expected);
}

TEST(WindowStateJson, WritesAnEmptyMemoryAsAnEmptyObject) {
  EXPECT_EQ(format_window_state({}), "{}");
}

TEST(WindowStateJson, EscapesLabels) {
  const std::string text = format_window_state({{"a\"b\\c\n", kSample}});
  // The first 18 characters run from the opening brace to the one of the entry: the quote, the
  // backslash and the line break in the label take two characters each once escaped.
  EXPECT_EQ(text.substr(0, 18), "{\n  \"a\\\"b\\\\c\\n\": {");
  EXPECT_EQ(parse_window_state(text), (WindowStateMemory{{"a\"b\\c\n", kSample}}));
}

TEST(WindowStateJson, ReadsWhatItWrites) {
  // The default entry is an ordinary value at this level and must survive the round trip; it is
  // the store that takes it as nothing remembered.
  const WindowStateMemory memory{{"main", kSample}, {"zweites", kDefaultWindowStateEntry}};
  EXPECT_EQ(parse_window_state(format_window_state(memory)), memory);
}

// One pass over the text: a file of many entries, or with a deep value to
// skip, is read whole (the old reader took half a second for 10 000 entries).
TEST(WindowStateJson, ReadsManyEntriesAndSkipsDeepValues) {
  std::string many = "{";
  for (int i = 0; i < 10000; ++i) {
    // The comma stands before each entry but the first, so none trails after the last. The labels
    // run from "0" to "9999".
    many += (i ? ",\"" : "\"") + std::to_string(i) + "\":" + kSampleObject;
  }
  many += "}";
  const auto memory = parse_window_state(many);
  ASSERT_TRUE(memory);
  EXPECT_EQ(memory->size(), 10000U);
  EXPECT_EQ(memory->at("9999"), kSample);

  const std::size_t depth = 200000;
  // Builds {"main":{"tief":[[...]],"width":1180,...}}: the unknown key comes first, so the reader
  // has to get past 200000 nested arrays before it meets a field it needs. A reader that called
  // itself once per level would need as many stack frames.
  const std::string deep = std::string(R"({"main":{"tief":)") + std::string(depth, '[') + std::string(depth, ']') +
                           "," + std::string(kSampleObject).substr(1) + "}";
  EXPECT_EQ(parse_window_state(deep), (WindowStateMemory{{"main", kSample}}));
}

struct Usable {
  const char* name;
  std::string text;
  WindowStateMemory expected;
};

class WindowStateJsonUsable : public ::testing::TestWithParam<Usable> {};

TEST_P(WindowStateJsonUsable, Reads) {
  EXPECT_EQ(parse_window_state(GetParam().text), GetParam().expected);
}

// An array entry is read by position, an object entry by key. In "extremes", 4294967295 is the
// largest unsigned 32-bit number, allowed for the sizes, while places span the signed range; -0
// reads as 0. Its booleans are the reverse of the sample's, so each flag is seen both set and
// clear.
INSTANTIATE_TEST_SUITE_P(
    Files, WindowStateJsonUsable,
    ::testing::Values(
        Usable{"object", std::string(R"({"main":)") + kSampleObject + "}", {{"main", kSample}}},
        Usable{"array", R"({"main":[1180,760,-40,25,12,34,true,false,true,false]})", {{"main", kSample}}},
        Usable{"unknown_keys_skipped",
               R"({"main":{"title":"x","width":1180,"height":760,"x":-40,"y":25,"prev_x":12,"prev_y":34,)"
               R"("maximized":true,"visible":false,"decorated":true,"fullscreen":false,"extra":{"a":[1,{}]}}})",
               {{"main", kSample}}},
        Usable{"keys_in_any_order",
               R"({"main":{"fullscreen":false,"decorated":true,"visible":false,"maximized":true,)"
               R"("prev_y":34,"prev_x":12,"y":25,"x":-40,"height":760,"width":1180}})",
               {{"main", kSample}}},
        Usable{"white_space_around", std::string(" \t\r\n{ \"main\" : ") + kSampleObject + " } \n\t\r ",
               {{"main", kSample}}},
        Usable{"empty_object", "{}", {}},
        Usable{"extremes", R"({"w":[4294967295,0,-2147483648,2147483647,-0,0,false,true,false,true]})",
               {{"w", {4294967295U, 0, INT32_MIN, INT32_MAX, 0, 0, false, true, false, true}}}},
        Usable{"same_key_in_different_entries",
               R"({"a":[1,2,3,4,5,6,true,true,true,true],"b":[1,2,3,4,5,6,true,true,true,true]})",
               {{"a", {1, 2, 3, 4, 5, 6, true, true, true, true}}, {"b", {1, 2, 3, 4, 5, 6, true, true, true, true}}}}),
    zeltir::test::CaseName());

struct Unusable {
  const char* name;
  std::string text;
};

class WindowStateJsonUnusable : public ::testing::TestWithParam<Unusable> {};

TEST_P(WindowStateJsonUnusable, IsRejectedWhole) {
  EXPECT_EQ(parse_window_state(GetParam().text), std::nullopt);
}

// The usable entry comes first, so a reader that gave back what it had gathered before the fault
// would return "ok" instead of nothing. The argument is pasted in as it is and may be any text,
// not just an object.
std::string with_main(const std::string& entry) {
  // A usable second entry, so that only `entry` is at fault.
  return R"({"ok":[1,2,3,4,5,6,true,true,true,true],"main":)" + entry + "}";
}

INSTANTIATE_TEST_SUITE_P(
    Files, WindowStateJsonUnusable,
    ::testing::Values(
        Unusable{"empty", ""},
        Unusable{"not_json", "window state"},
        Unusable{"truncated", std::string(R"({"main":)") + kSampleObject},
        Unusable{"top_level_array", "[]"},
        Unusable{"top_level_string", R"("main")"},
        Unusable{"trailing_garbage", std::string(R"({"main":)") + kSampleObject + "} x"},
        Unusable{"second_object", "{} {}"},
        Unusable{"trailing_nul", std::string("{}\0", 3)},
        Unusable{"garbage_after_nul", std::string("{}\0garbage", 10)},
        Unusable{"byte_order_mark", "\xEF\xBB\xBF{}"},
        Unusable{"comment", "{} // saved"},
        Unusable{"missing_key",
                 with_main(R"({"width":1,"height":2,"x":3,"y":4,"prev_x":5,"prev_y":6,"maximized":true,)"
                           R"("visible":true,"decorated":true})")},
        Unusable{"repeated_key",
                 with_main(R"({"width":1,"width":1,"height":2,"x":3,"y":4,"prev_x":5,"prev_y":6,)"
                           R"("maximized":true,"visible":true,"decorated":true,"fullscreen":false})")},
        Unusable{"repeated_key_escaped",
                 with_main(R"({"width":1,"w\u0069dth":1,"height":2,"x":3,"y":4,"prev_x":5,"prev_y":6,)"
                           R"("maximized":true,"visible":true,"decorated":true,"fullscreen":false})")},
        Unusable{"repeated_unknown_key",
                 with_main(R"({"t":1,"t":2,"width":1,"height":2,"x":3,"y":4,"prev_x":5,"prev_y":6,)"
                           R"("maximized":true,"visible":true,"decorated":true,"fullscreen":false})")},
        Unusable{"repeated_label", R"({"main":[1,2,3,4,5,6,true,true,true,true],"main":[1,2,3,4,5,6,true,true,true,true]})"},
        Unusable{"width_negative", with_main("[-1,2,3,4,5,6,true,true,true,true]")},
        Unusable{"width_too_large", with_main("[4294967296,2,3,4,5,6,true,true,true,true]")},
        Unusable{"height_huge", with_main("[1,18446744073709551616,3,4,5,6,true,true,true,true]")},
        Unusable{"x_too_large", with_main("[1,2,2147483648,4,5,6,true,true,true,true]")},
        Unusable{"prev_y_too_small", with_main("[1,2,3,4,5,-2147483649,true,true,true,true]")},
        Unusable{"fraction", with_main("[1.5,2,3,4,5,6,true,true,true,true]")},
        Unusable{"exponent", with_main("[1e2,2,3,4,5,6,true,true,true,true]")},
        Unusable{"number_as_text", with_main(R"(["1",2,3,4,5,6,true,true,true,true])")},
        Unusable{"bool_as_number", with_main("[1,2,3,4,5,6,1,true,true,true]")},
        Unusable{"null_value", with_main("[1,2,3,4,5,6,true,null,true,true]")},
        Unusable{"array_too_long", with_main("[1,2,3,4,5,6,true,true,true,false,7]")},
        Unusable{"array_too_short", with_main("[1,2,3,4,5,6,true,true,true]")},
        Unusable{"repeated_key_deep_in_a_skipped_value",
                 with_main(R"({"t":{"a":[{"b":1,"b":2}]},"width":1,"height":2,"x":3,"y":4,"prev_x":5,"prev_y":6,)"
                           R"("maximized":true,"visible":true,"decorated":true,"fullscreen":false})")},
        Unusable{"field_is_an_object",
                 with_main(R"({"width":{},"height":2,"x":3,"y":4,"prev_x":5,"prev_y":6,)"
                           R"("maximized":true,"visible":true,"decorated":true,"fullscreen":false})")},
        Unusable{"field_is_an_array", with_main("[[1],2,3,4,5,6,true,true,true,true]")},
        Unusable{"entry_nested_in_an_array", with_main("[[1,2,3,4,5,6,true,true,true,true]]")},
        Unusable{"entry_is_number", with_main("7")},
        Unusable{"entry_is_null", with_main("null")}),
    zeltir::test::CaseName());

}  // namespace
}  // namespace shell
