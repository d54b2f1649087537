/*
 * Turns a shortcut text into an Accelerator, or into an Error that quotes the whole text.
 * parse_accelerator walks the text from left to right and cuts it at each '+'. A piece followed by
 * '+' goes to apply_modifier, which sets one flag, and the last piece goes to key_name. The first
 * piece that is not recognised ends the parse.
 */
#include "shell/accelerator.hpp"

#include <algorithm>
#include <cctype>
#include <string>

namespace shell {
namespace {

std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Sets the modifier that `name` stands for; false when it names none.
bool apply_modifier(std::string_view name, Accelerator& acc) {
  const std::string n = lower(name);
  if (n == "cmdorctrl") {
    acc.primary = true;
  } else if (n == "ctrl" || n == "control") {
    acc.control = true;
  } else if (n == "shift") {
    acc.shift = true;
  } else if (n == "alt") {
    acc.alt = true;
  } else if (n == "super") {
    acc.super = true;
  } else {
    return false;
  }
  return true;
}

// The canonical key name, or "" when `name` is no key we map.
std::string key_name(std::string_view name) {
  if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
    return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(name[0]))));
  }
  if (lower(name) == "home") return "Home";
  // Two or three characters leave at most two digits, so std::stoi below cannot overflow. "F05"
  // fails on its leading zero, while "F25" passes here and is refused by the range check.
  if (name.size() >= 2 && name.size() <= 3 && (name[0] == 'F' || name[0] == 'f') &&
      std::all_of(name.begin() + 1, name.end(), [](unsigned char c) { return std::isdigit(c); }) &&
      name[1] != '0') {
    int number = std::stoi(std::string(name.substr(1)));
    if (number >= 1 && number <= 24) return "F" + std::to_string(number);
  }
  return "";
}

}  // namespace

Result<Accelerator> parse_accelerator(std::string_view text) {
  Accelerator acc;
  std::size_t begin = 0;
  while (true) {
    std::size_t plus = text.find('+', begin);
    std::string_view part = text.substr(begin, plus == std::string_view::npos ? text.npos : plus - begin);
    // Without a further '+' this piece is the key. "Ctrl+" ends here with an empty piece, which
    // key_name answers with "", so it is an error like an unknown key.
    if (plus == std::string_view::npos) {
      acc.key = key_name(part);
      if (acc.key.empty()) return Error{"unknown key in the shortcut \"" + std::string(text) + "\""};
      return acc;
    }
    if (!apply_modifier(part, acc)) {
      return Error{"unknown modifier in the shortcut \"" + std::string(text) + "\""};
    }
    begin = plus + 1;
  }
}

}  // namespace shell
