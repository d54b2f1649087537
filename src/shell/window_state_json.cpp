#include "shell/window_state_json.hpp"

#include <array>
#include <cstdint>
#include <limits>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

namespace shell {
namespace {

using nlohmann::json;

// The entry's keys in file order.
constexpr std::array<std::string_view, 10> kKeys = {
    "width", "height", "x", "y", "prev_x", "prev_y", "maximized", "visible", "decorated", "fullscreen",
};

// An integer of the JSON text within [low, high]; floats and other types fail.
template <class T>
std::optional<T> integer_in_range(const json& value) {
  if (value.is_number_unsigned()) {
    const auto v = value.get<std::uint64_t>();
    if (v <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return static_cast<T>(v);
  } else if (value.is_number_integer()) {
    const auto v = value.get<std::int64_t>();
    if (v >= static_cast<std::int64_t>(std::numeric_limits<T>::min()) &&
        v <= static_cast<std::int64_t>(std::numeric_limits<T>::max())) {
      return static_cast<T>(v);
    }
  }
  return std::nullopt;
}

bool read_field(const json& value, std::uint32_t& field) {
  const auto v = integer_in_range<std::uint32_t>(value);
  if (v) field = *v;
  return v.has_value();
}

bool read_field(const json& value, std::int32_t& field) {
  const auto v = integer_in_range<std::int32_t>(value);
  if (v) field = *v;
  return v.has_value();
}

bool read_field(const json& value, bool& field) {
  if (!value.is_boolean()) return false;
  field = value.get<bool>();
  return true;
}

// The ten values in key order; nothing when one of them is unusable.
std::optional<WindowStateEntry> entry_from(const std::array<const json*, 10>& values) {
  WindowStateEntry e;
  const bool ok = read_field(*values[0], e.width) && read_field(*values[1], e.height) &&
                  read_field(*values[2], e.x) && read_field(*values[3], e.y) &&
                  read_field(*values[4], e.prev_x) && read_field(*values[5], e.prev_y) &&
                  read_field(*values[6], e.maximized) && read_field(*values[7], e.visible) &&
                  read_field(*values[8], e.decorated) && read_field(*values[9], e.fullscreen);
  if (!ok) return std::nullopt;
  return e;
}

std::optional<WindowStateEntry> entry_from(const json& value) {
  std::array<const json*, 10> values{};
  if (value.is_array()) {
    if (value.size() != kKeys.size()) return std::nullopt;
    for (std::size_t i = 0; i < kKeys.size(); ++i) values[i] = &value[i];
  } else if (value.is_object()) {
    for (std::size_t i = 0; i < kKeys.size(); ++i) {
      const auto it = value.find(kKeys[i]);
      if (it == value.end()) return std::nullopt;
      values[i] = &*it;
    }
  } else {
    return std::nullopt;
  }
  return entry_from(values);
}

// Parses JSON text, failing on a key repeated within one object (the plain
// parser would keep just one of them).
std::optional<json> parse_without_repeated_keys(std::string_view text) {
  std::vector<std::set<std::string>> open_objects;
  bool repeated = false;
  const json::parser_callback_t watch = [&](int, json::parse_event_t event, json& parsed) {
    switch (event) {
      case json::parse_event_t::object_start: open_objects.emplace_back(); break;
      case json::parse_event_t::object_end: open_objects.pop_back(); break;
      case json::parse_event_t::key:
        if (!open_objects.back().insert(parsed.get<std::string>()).second) repeated = true;
        break;
      default: break;
    }
    return true;
  };
  json parsed = json::parse(text, watch, /*allow_exceptions=*/false);
  if (parsed.is_discarded() || repeated) return std::nullopt;
  return parsed;
}

}  // namespace

std::optional<WindowStateMemory> parse_window_state(std::string_view text) {
  // The parser would skip a byte-order mark, which is not white space, and
  // takes a NUL byte for the end of the text; neither belongs in JSON text.
  if (text.starts_with("\xEF\xBB\xBF") || text.find('\0') != std::string_view::npos) return std::nullopt;
  const auto parsed = parse_without_repeated_keys(text);
  if (!parsed || !parsed->is_object()) return std::nullopt;
  WindowStateMemory memory;
  for (const auto& [label, value] : parsed->items()) {
    auto entry = entry_from(value);
    if (!entry) return std::nullopt;
    memory.emplace(label, *entry);
  }
  return memory;
}

std::string format_window_state(const WindowStateMemory& memory) {
  nlohmann::ordered_json file = nlohmann::ordered_json::object();
  for (const auto& [label, e] : memory) {
    file[label] = {
        {"width", e.width},         {"height", e.height},       {"x", e.x},
        {"y", e.y},                 {"prev_x", e.prev_x},       {"prev_y", e.prev_y},
        {"maximized", e.maximized}, {"visible", e.visible},     {"decorated", e.decorated},
        {"fullscreen", e.fullscreen},
    };
  }
  return file.dump(2, ' ', /*ensure_ascii=*/false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace shell
