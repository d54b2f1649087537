/*
 * Reads a JSON text into a tree of Json values by recursive descent. parse_json runs a Reader over
 * the text; its single position moves forward through read_value, which calls itself for array
 * elements and object members and read_string for keys and strings. A syntax error throws
 * std::runtime_error with the offset reached, so no partial tree is returned.
 */
#include "json_reader.hpp"

#include <stdexcept>

#include "url/url.hpp"

namespace url_test {
namespace {

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  Json document() {
    Json value = read_value();
    skip_space();
    // Only white space may follow the value: "1 2" fails here instead of quietly reading as 1.
    if (pos_ != text_.size()) error("trailing text");
    return value;
  }

 private:
  [[noreturn]] void error(const char* what) const {
    throw std::runtime_error(std::string("JSON: ") + what + " at offset " + std::to_string(pos_));
  }
  void skip_space() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\n' || text_[pos_] == '\r' || text_[pos_] == '\t')) {
      ++pos_;
    }
  }
  // Skips white space first and leaves the position on the character returned, so callers may
  // index or advance without a bounds check of their own.
  char peek() {
    skip_space();
    if (pos_ >= text_.size()) error("unexpected end");
    return text_[pos_];
  }
  void expect(char c) {
    if (peek() != c) error("unexpected character");
    ++pos_;
  }
  bool consume_word(std::string_view word) {
    // Does not look at what follows the word: in "truex" the value is read as true, and the caller
    // then fails on the "x".
    if (text_.substr(pos_, word.size()) != word) return false;
    pos_ += word.size();
    return true;
  }

  Json read_value() {
    Json value;
    const char c = peek();
    if (c == '{') {
      value.type = Json::Type::Object;
      ++pos_;
      if (peek() == '}') {
        ++pos_;
        return value;
      }
      while (true) {
        std::string key = read_string();
        expect(':');
        // A repeated key overwrites the earlier value, so the last one wins.
        value.object[key] = read_value();
        if (peek() == ',') {
          // After a comma another key must follow: in {"a":1,} read_string meets the brace and
          // fails.
          ++pos_;
          continue;
        }
        expect('}');
        return value;
      }
    }
    if (c == '[') {
      value.type = Json::Type::Array;
      ++pos_;
      if (peek() == ']') {
        ++pos_;
        return value;
      }
      while (true) {
        value.array.push_back(read_value());
        if (peek() == ',') {
          ++pos_;
          continue;
        }
        expect(']');
        return value;
      }
    }
    if (c == '"') {
      value.type = Json::Type::String;
      value.string = read_string();
      return value;
    }
    if (consume_word("true")) {
      value.type = Json::Type::Bool;
      value.boolean = true;
      return value;
    }
    if (consume_word("false")) {
      value.type = Json::Type::Bool;
      return value;
    }
    // null is returned as a default-constructed Json, with no field set.
    if (consume_word("null")) return value;
    // Numbers are kept as their text; the URL data never needs their value.
    const std::size_t start = pos_;
    while (pos_ < text_.size() && std::string_view("+-.0123456789eE").find(text_[pos_]) != std::string_view::npos) ++pos_;
    // An empty run means that no value starts here, such as the "]" after a trailing comma in
    // "[1,]".
    if (pos_ == start) error("unexpected character");
    value.type = Json::Type::Number;
    value.string = std::string(text_.substr(start, pos_ - start));
    return value;
  }

  unsigned read_hex4() {
    // Checked once for all four digits, so the loop can index freely. Each digit shifts the value
    // by four bits: "00E4" gives 0xE4.
    if (pos_ + 4 > text_.size()) error("short \\u escape");
    unsigned v = 0;
    for (int i = 0; i < 4; ++i) {
      const char h = text_[pos_++];
      v <<= 4;
      if (h >= '0' && h <= '9') v |= static_cast<unsigned>(h - '0');
      else if (h >= 'a' && h <= 'f') v |= static_cast<unsigned>(h - 'a' + 10);
      else if (h >= 'A' && h <= 'F') v |= static_cast<unsigned>(h - 'A' + 10);
      else error("bad \\u escape");
    }
    return v;
  }

  std::string read_string() {
    expect('"');
    std::string out;
    while (true) {
      if (pos_ >= text_.size()) error("unterminated string");
      const char c = text_[pos_++];
      if (c == '"') return out;
      if (c != '\\') {
        // Copied byte for byte, so UTF-8 text outside ASCII passes through unchanged.
        out += c;
        continue;
      }
      if (pos_ >= text_.size()) error("unterminated escape");
      const char e = text_[pos_++];
      switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          unsigned cp = read_hex4();
          if (cp >= 0xD800 && cp <= 0xDBFF && text_.substr(pos_, 2) == "\\u") {
            const std::size_t save = pos_;
            pos_ += 2;
            const unsigned low = read_hex4();
            if (low >= 0xDC00 && low <= 0xDFFF) {
              cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
            } else {
              pos_ = save;  // the next escape stands on its own
            }
          }
          if (cp >= 0xD800 && cp <= 0xDFFF) cp = 0xFFFD;
          url::append_utf8(out, static_cast<char32_t>(cp));
          break;
        }
        default: error("bad escape");
      }
    }
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

// The pointer refers into this value's own members, so it holds only while this Json lives and the
// entry stays; nullptr means the key is absent.
const Json* Json::find(const std::string& key) const {
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &it->second;
}

Json parse_json(std::string_view text) { return Reader(text).document(); }

}  // namespace url_test
