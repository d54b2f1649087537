#include "shell/window_state_json.hpp"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <limits>
#include <string>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace shell {
namespace {

// The entry's keys in file order.
constexpr std::array<std::string_view, 10> kKeys = {
    "width", "height", "x", "y", "prev_x", "prev_y", "maximized", "visible", "decorated", "fullscreen",
};

// The JSON reader's events, read in one pass: labels, entries and their ten
// values as they arrive, every object's keys checked for repeats (the plain
// parser would keep one of them). Any doubt stops the parse.
class StrictReader {
 public:
  using json = nlohmann::json;

  WindowStateMemory take() { return std::move(memory_); }

  bool null() { return scalar(Value{}); }
  bool boolean(bool v) { return scalar(Value{v}); }
  bool number_integer(json::number_integer_t v) { return scalar(Value{std::int64_t{v}}); }
  bool number_unsigned(json::number_unsigned_t v) { return scalar(Value{std::uint64_t{v}}); }
  bool number_float(json::number_float_t, const json::string_t&) { return false; }  // no number of ours has a fraction
  bool string(json::string_t&) { return scalar(Value{}); }
  bool binary(json::binary_t&) { return false; }

  bool start_object(std::size_t) { return open(Kind::Object); }
  bool start_array(std::size_t) { return open(Kind::Array); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }

  bool key(json::string_t& k) {
    if (!open_.back().keys.insert(k).second) return false;  // repeated
    if (depth() == kLabels) label_ = k;
    if (depth() == kFields) field_ = field_named(k);
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

 private:
  enum class Kind { Object, Array };
  struct Open {
    Kind kind;
    std::unordered_set<std::string> keys;  // objects only
  };
  // A scalar as the entry's fields take it; monostate for anything else.
  using Value = std::variant<std::monostate, bool, std::int64_t, std::uint64_t>;

  // How many containers are open where a value arrives: 0 the file's object,
  // 1 an entry, 2 an entry's value; deeper ones are inside skipped values.
  static constexpr std::size_t kLabels = 1;
  static constexpr std::size_t kFields = 2;

  std::size_t depth() const { return open_.size(); }
  static constexpr int kSkipped = -1;
  static int field_named(std::string_view k) {
    const auto it = std::find(kKeys.begin(), kKeys.end(), k);
    return it == kKeys.end() ? kSkipped : static_cast<int>(it - kKeys.begin());
  }

  bool open(Kind kind) {
    if (depth() == 0 && kind != Kind::Object) return false;
    if (depth() == kLabels) {
      entry_ = kDefaultWindowStateEntry;
      seen_.reset();
      next_ = 0;
    }
    // A container where an entry wants one of its values is of the wrong type.
    if (depth() == kFields && field_for_value() != kSkipped) return false;
    open_.push_back({kind, {}});
    return true;
  }

  bool close() {
    const Kind kind = open_.back().kind;
    open_.pop_back();
    if (depth() != kLabels) return true;
    const bool complete = kind == Kind::Object ? seen_.all() : next_ == kKeys.size();
    if (complete) memory_.emplace(label_, entry_);
    return complete;
  }

  // The field the value arriving in the entry is for (kSkipped for an
  // unknown key), or false when an array entry has all ten already.
  int field_for_value() {
    if (open_.back().kind == Kind::Object) return field_;
    return next_ < kKeys.size() ? static_cast<int>(next_++) : kTooMany;
  }
  static constexpr int kTooMany = -2;

  bool scalar(const Value& v) {
    if (depth() < kFields) return false;  // the file or an entry as a scalar
    if (depth() > kFields) return true;   // inside a skipped value
    const int field = field_for_value();
    if (field == kSkipped) return true;
    if (field == kTooMany) return false;
    seen_.set(static_cast<std::size_t>(field));
    return store(field, v);
  }

  bool store(int field, const Value& v) {
    switch (field) {
      case 0: return as(v, entry_.width);
      case 1: return as(v, entry_.height);
      case 2: return as(v, entry_.x);
      case 3: return as(v, entry_.y);
      case 4: return as(v, entry_.prev_x);
      case 5: return as(v, entry_.prev_y);
      case 6: return as(v, entry_.maximized);
      case 7: return as(v, entry_.visible);
      case 8: return as(v, entry_.decorated);
      case 9: return as(v, entry_.fullscreen);
      default: return false;
    }
  }

  static bool as(const Value& v, bool& field) {
    if (!std::holds_alternative<bool>(v)) return false;
    field = std::get<bool>(v);
    return true;
  }

  // An integer within the field's range; floats and other types fail.
  template <class T>
  static bool as(const Value& v, T& field) {
    if (const auto* u = std::get_if<std::uint64_t>(&v)) {
      if (*u > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return false;
      field = static_cast<T>(*u);
      return true;
    }
    if (const auto* i = std::get_if<std::int64_t>(&v)) {
      if (*i < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
          *i > static_cast<std::int64_t>(std::numeric_limits<T>::max())) {
        return false;
      }
      field = static_cast<T>(*i);
      return true;
    }
    return false;
  }

  std::vector<Open> open_;
  WindowStateMemory memory_;
  std::string label_;
  WindowStateEntry entry_;
  std::bitset<kKeys.size()> seen_;  // fields of an object entry so far
  std::size_t next_ = 0;            // the next field of an array entry
  int field_ = kSkipped;            // the field of the last key in an object entry
};

}  // namespace

std::optional<WindowStateMemory> parse_window_state(std::string_view text) {
  // The parser would skip a byte-order mark, which is not white space; a NUL
  // byte does not belong in JSON text either.
  if (text.starts_with("\xEF\xBB\xBF") || text.find('\0') != std::string_view::npos) return std::nullopt;
  StrictReader reader;
  if (!nlohmann::json::sax_parse(text.begin(), text.end(), &reader)) return std::nullopt;
  return reader.take();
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
