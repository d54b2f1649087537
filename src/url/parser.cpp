// -> basic URL parser, https://url.spec.whatwg.org/#concept-basic-url-parser
//
// The parser runs with no base URL, no encoding override, no URL and no state
// override, so the states that only those reach (relative, special relative
// or authority, relative slash) are absent and the no scheme state always fails.
//
// It writes the serialisation straight into the output while it reads, and
// records where each component starts:
//
//   scheme ":" [ "//" [ username [ ":" password ] "@" ] host [ ":" port ] ]
//   [ "/." ] path [ "?" query ] [ "#" fragment ]
//
// Each state consumes as much of the input as it can at once rather than one
// code point per round; the code points a state stops at are the ones the
// Standard's state would hand on.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "url/ascii.hpp"
#include "url/host.hpp"
#include "url/percent_encode.hpp"
#include "url/url.hpp"
#include "url/utf8.hpp"

namespace url {

using detail::ascii_lower;
using detail::Delimiters;
using detail::is_ascii_alpha;
using detail::is_ascii_digit;
using detail::EncodeSet;

class Parser {
 public:
  explicit Parser(std::string_view input) : in_(input) {
    // Room for the input and a little growth (an added "/", a few escapes).
    out_.reserve(input.size() + 16);
  }

  std::variant<Url, ParseFailure> run();

 private:
  enum class State {
    SchemeStart,
    Scheme,
    NoScheme,
    SpecialAuthoritySlashes,
    SpecialAuthorityIgnoreSlashes,
    PathOrAuthority,
    Authority,
    Host,
    Port,
    File,
    FileSlash,
    FileHost,
    PathStart,
    Path,
    OpaquePath,
    Query,
    Fragment,
    Done,
    Failed,
  };

  State scheme_start();
  State scheme();
  State special_authority_slashes();
  State special_authority_ignore_slashes();
  State path_or_authority();
  State authority();
  State host();
  State port();
  State file();
  State file_slash();
  State file_host();
  State path_start();
  State path();
  State opaque_path();
  State query();
  State fragment();

  State fail(std::string_view reason) {
    failure_ = reason;
    return State::Failed;
  }
  bool at_end() const { return p_ >= in_.size(); }
  char c() const { return in_[p_]; }
  // The code point after the current one, '\0' at the end (the caller only
  // compares it with printable ASCII).
  char next() const { return p_ + 1 < in_.size() ? in_[p_ + 1] : '\0'; }
  bool is_slash(char ch) const { return ch == '/' || (special_ && ch == '\\'); }
  Delimiters slashes() const { return special_ ? detail::kSlash | detail::kBackslash : detail::kSlash; }
  // The code points that end the authority, the host and the port.
  bool ends_authority(char ch) const { return is_slash(ch) || ch == '?' || ch == '#'; }
  Delimiters authority_end() const { return slashes() | detail::kQuestionMark | detail::kNumberSign; }
  State set_host(std::string_view buffer, bool localhost_is_empty);
  void mark_path_begin() {
    if (path_begin_ == kUnset) path_begin_ = out_.size();
  }
  void shorten_path();
  void finish_path();
  bool first_segment_is_normalized_drive_letter() const;

  static constexpr std::size_t kUnset = std::numeric_limits<std::size_t>::max();

  std::string_view in_;
  std::size_t p_ = 0;  // the pointer
  std::size_t authority_end_ = 0;  // where the authority state's buffer ended
  std::string out_;
  std::string_view failure_;

  bool special_ = false;
  bool file_ = false;
  std::size_t scheme_end_ = 0;
  std::size_t username_begin_ = 0, username_end_ = 0, password_begin_ = 0, password_end_ = 0;
  std::size_t host_begin_ = 0, host_end_ = 0;
  detail::HostKind host_kind_ = detail::HostKind::None;
  std::optional<std::uint16_t> port_;
  std::size_t path_begin_ = kUnset;
  std::size_t segments_ = 0;  // number of path segments written
  bool opaque_path_ = false;
  std::size_t query_begin_ = kUnset, fragment_begin_ = kUnset;
};

namespace {

bool is_c0_control_or_space(char c) { return static_cast<unsigned char>(c) <= 0x20; }
bool is_tab_or_newline(char c) { return c == '\t' || c == '\n' || c == '\r'; }

bool is_special_scheme(std::string_view s) {
  switch (s.size()) {
    case 2: return s == "ws";
    case 3: return s == "wss" || s == "ftp";
    case 4: return s == "http" || s == "file";
    case 5: return s == "https";
    default: return false;
  }
}

// -> Windows drive letter, https://url.spec.whatwg.org/#windows-drive-letter
bool is_windows_drive_letter(std::string_view s) {
  return s.size() == 2 && is_ascii_alpha(s[0]) && (s[1] == ':' || s[1] == '|');
}

// The index of the first ':' that no '[' opened before it, or s.size().
std::size_t first_colon_outside_brackets(std::string_view s) {
  if (s.find('[') == std::string_view::npos) return std::min(s.find(':'), s.size());
  bool inside_brackets = false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == ':' && !inside_brackets) return i;
    if (s[i] == '[') inside_brackets = true;
    if (s[i] == ']') inside_brackets = false;
  }
  return s.size();
}

bool equals_ascii_lower(std::string_view s, std::string_view lower) {
  if (s.size() != lower.size()) return false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (ascii_lower(s[i]) != lower[i]) return false;
  }
  return true;
}

// -> single-dot URL path segment, https://url.spec.whatwg.org/#single-dot-path-segment
bool is_single_dot(std::string_view s) { return s == "." || equals_ascii_lower(s, "%2e"); }

// -> double-dot URL path segment, https://url.spec.whatwg.org/#double-dot-path-segment
bool is_double_dot(std::string_view s) {
  return s == ".." || equals_ascii_lower(s, ".%2e") || equals_ascii_lower(s, "%2e.") ||
         equals_ascii_lower(s, "%2e%2e");
}

}  // namespace

std::variant<Url, ParseFailure> Parser::run() {
  State state = State::SchemeStart;
  while (state != State::Done && state != State::Failed) {
    switch (state) {
      case State::SchemeStart: state = scheme_start(); break;
      case State::Scheme: state = scheme(); break;
      case State::NoScheme:
        // -> no scheme state, https://url.spec.whatwg.org/#no-scheme-state
        // 1. Without a base URL there is nothing to resolve against.
        state = fail("missing-scheme-non-relative-URL");
        break;
      case State::SpecialAuthoritySlashes: state = special_authority_slashes(); break;
      case State::SpecialAuthorityIgnoreSlashes: state = special_authority_ignore_slashes(); break;
      case State::PathOrAuthority: state = path_or_authority(); break;
      case State::Authority: state = authority(); break;
      case State::Host: state = host(); break;
      case State::Port: state = port(); break;
      case State::File: state = file(); break;
      case State::FileSlash: state = file_slash(); break;
      case State::FileHost: state = file_host(); break;
      case State::PathStart: state = path_start(); break;
      case State::Path: state = path(); break;
      case State::OpaquePath: state = opaque_path(); break;
      case State::Query: state = query(); break;
      case State::Fragment: state = fragment(); break;
      case State::Done:
      case State::Failed: break;
    }
  }
  if (state == State::Failed) return ParseFailure{failure_};

  // NOTE: offsets are 32-bit; a serialisation that does not fit is refused.
  if (out_.size() > std::numeric_limits<std::uint32_t>::max()) return ParseFailure{"input-too-long"};
  mark_path_begin();
  if (fragment_begin_ == kUnset) fragment_begin_ = out_.size();
  if (query_begin_ == kUnset) query_begin_ = fragment_begin_;

  Url url;
  auto u32 = [](std::size_t v) { return static_cast<std::uint32_t>(v); };
  url.scheme_end_ = u32(scheme_end_);
  url.username_begin_ = u32(username_begin_);
  url.username_end_ = u32(username_end_);
  url.password_begin_ = u32(password_begin_);
  url.password_end_ = u32(password_end_);
  url.host_begin_ = u32(host_begin_);
  url.host_end_ = u32(host_end_);
  url.path_begin_ = u32(path_begin_);
  url.query_begin_ = u32(query_begin_);
  url.fragment_begin_ = u32(fragment_begin_);
  url.port_ = port_;
  url.host_kind_ = host_kind_;
  url.opaque_path_ = opaque_path_;
  url.href_ = std::move(out_);
  return url;
}

// -> scheme start state, https://url.spec.whatwg.org/#scheme-start-state
Parser::State Parser::scheme_start() {
  // 1. An ASCII alpha starts the scheme.
  if (!at_end() && is_ascii_alpha(c())) {
    out_ += ascii_lower(c());
    ++p_;
    return State::Scheme;
  }
  // 2. Otherwise there is no scheme.
  return State::NoScheme;
}

// -> scheme state, https://url.spec.whatwg.org/#scheme-state
Parser::State Parser::scheme() {
  // 1. ASCII alphanumerics, '+', '-' and '.' continue the scheme, lower-cased.
  const std::size_t start = p_;
  while (!at_end() && (is_ascii_alpha(c()) || is_ascii_digit(c()) || c() == '+' || c() == '-' || c() == '.')) ++p_;
  detail::append_ascii_lowercase(out_, in_.substr(start, p_ - start));
  // 3. Anything but ':' means this was no scheme after all.
  if (at_end() || c() != ':') return State::NoScheme;
  // 2.2. Set the scheme.
  scheme_end_ = out_.size();
  const std::string_view scheme_text = std::string_view(out_).substr(0, scheme_end_);
  special_ = is_special_scheme(scheme_text);
  file_ = scheme_text == "file";
  out_ += ':';
  ++p_;
  host_begin_ = host_end_ = username_begin_ = username_end_ = password_begin_ = password_end_ = out_.size();
  // 2.5. "file" goes to the file state.
  if (file_) return State::File;
  // 2.7. Other special schemes expect "//".
  if (special_) return State::SpecialAuthoritySlashes;
  // 2.8. A '/' may start an authority.
  if (!at_end() && c() == '/') {
    ++p_;
    return State::PathOrAuthority;
  }
  // 2.9. Otherwise the path is opaque.
  return State::OpaquePath;
}

// -> special authority slashes state, https://url.spec.whatwg.org/#special-authority-slashes-state
Parser::State Parser::special_authority_slashes() {
  // 1. Skip "//"; 2. otherwise go on without consuming.
  if (!at_end() && c() == '/' && next() == '/') p_ += 2;
  return State::SpecialAuthorityIgnoreSlashes;
}

// -> special authority ignore slashes state, https://url.spec.whatwg.org/#special-authority-ignore-slashes-state
Parser::State Parser::special_authority_ignore_slashes() {
  // 2. Any number of further slashes and backslashes are skipped.
  while (!at_end() && (c() == '/' || c() == '\\')) ++p_;
  // 1. The first other code point starts the authority.
  return State::Authority;
}

// -> path or authority state, https://url.spec.whatwg.org/#path-or-authority-state
Parser::State Parser::path_or_authority() {
  // 1. A second '/' starts the authority.
  if (!at_end() && c() == '/') {
    ++p_;
    return State::Authority;
  }
  // 2. Otherwise this is a path.
  return State::Path;
}

// -> authority state, https://url.spec.whatwg.org/#authority-state
// NOTE: instead of re-encoding the buffer at every '@', the credentials are
// taken at once from everything before the last '@': the first ':' splits
// them, and the earlier '@'s are encoded as "%40", as the Standard's
// prepending of "%40" produces.
Parser::State Parser::authority() {
  out_ += "//";
  host_kind_ = detail::HostKind::Empty;
  authority_end_ = detail::find_delimiter(in_, authority_end(), p_);
  const std::string_view buffer = in_.substr(p_, authority_end_ - p_);
  // Most authorities have no '@': one quick search forward finds that.
  const auto at = buffer.find('@') == std::string_view::npos ? std::string_view::npos : buffer.rfind('@');
  if (at != std::string_view::npos) {
    // 2.4. Credentials, each part UTF-8 percent-encoded with the userinfo set.
    // 3.1. An '@' with nothing after it leaves no host.
    if (at + 1 == buffer.size()) return fail("host-missing");
    const std::string_view userinfo = buffer.substr(0, at);
    const auto colon = userinfo.find(':');
    const std::size_t start = out_.size();
    username_begin_ = out_.size();
    detail::append_percent_encoded(out_, userinfo.substr(0, colon), EncodeSet::Userinfo);
    username_end_ = out_.size();
    password_begin_ = password_end_ = username_end_;
    if (colon != std::string_view::npos) {
      out_ += ':';
      password_begin_ = out_.size();
      detail::append_percent_encoded(out_, userinfo.substr(colon + 1), EncodeSet::Userinfo);
      password_end_ = out_.size();
      // An empty password is not written.
      if (password_begin_ == password_end_) {
        out_.pop_back();
        password_begin_ = password_end_ = username_end_;
      }
    }
    // Credentials are written only when one of them is not empty.
    if (out_.size() == start) {
      username_begin_ = username_end_ = password_begin_ = password_end_ = start;
    } else {
      out_ += '@';
    }
    p_ += at + 1;
  }
  host_begin_ = host_end_ = out_.size();
  // 3.2. The rest of the buffer is the host.
  return State::Host;
}

// Host parses `buffer` with "url is not special" and writes it as the URL's host.
Parser::State Parser::set_host(std::string_view buffer, bool localhost_is_empty) {
  host_begin_ = out_.size();
  const auto host = detail::parse_host(buffer, !special_, out_);
  if (const auto* failure = std::get_if<ParseFailure>(&host)) return fail(failure->reason);
  host_kind_ = std::get<detail::HostKind>(host);
  if (localhost_is_empty && std::string_view(out_).substr(host_begin_) == "localhost") {
    out_.resize(host_begin_);
    host_kind_ = detail::HostKind::Empty;
  }
  host_end_ = out_.size();
  return State::PathStart;
}

// -> host state, https://url.spec.whatwg.org/#host-state
Parser::State Parser::host() {
  // 3. The host runs to the end of the authority or, 2., to a ':' outside brackets.
  const std::string_view rest = in_.substr(p_, authority_end_ - p_);
  const std::string_view buffer = rest.substr(0, first_colon_outside_brackets(rest));
  p_ += buffer.size();
  if (!at_end() && c() == ':') {
    // 2.1. A port needs a host.
    if (buffer.empty()) return fail("host-missing");
    // 2.3.-2.5. Host parse, then read the port.
    if (set_host(buffer, false) == State::Failed) return State::Failed;
    ++p_;
    return State::Port;
  }
  // 3.1. Special URLs need a host.
  if (special_ && buffer.empty()) return fail("host-missing");
  // 3.3.-3.5. Host parse, then the path.
  return set_host(buffer, false);
}

// -> port state, https://url.spec.whatwg.org/#port-state
Parser::State Parser::port() {
  // 1. Collect ASCII digits (the value saturates: only whether it fits matters).
  const std::size_t start = p_;
  std::uint32_t value = 0;
  while (!at_end() && is_ascii_digit(c())) {
    value = value * 10 + static_cast<std::uint32_t>(c() - '0');
    if (value > 0xFFFF) value = 0x10000;
    ++p_;
  }
  // 3. Anything else than the end of the authority is invalid.
  if (!at_end() && !ends_authority(c())) return fail("port-invalid");
  // 2.1. An empty port is no port.
  if (p_ != start) {
    // 2.1.2. A port is a 16-bit unsigned integer.
    if (value > 0xFFFF) return fail("port-out-of-range");
    // 2.1.3. The scheme's default port is dropped.
    const auto port = static_cast<std::uint16_t>(value);
    if (Url::default_port(std::string_view(out_).substr(0, scheme_end_)) != port) {
      port_ = port;
      char text[6] = {':'};
      const char* end = std::to_chars(text + 1, text + sizeof text, port).ptr;
      out_.append(text, static_cast<std::size_t>(end - text));
    }
  }
  // 2.3. Then the path.
  return State::PathStart;
}

// -> file state, https://url.spec.whatwg.org/#file-state
Parser::State Parser::file() {
  // 2. The host of a file URL is never null.
  out_ += "//";
  host_begin_ = host_end_ = out_.size();
  host_kind_ = detail::HostKind::Empty;
  // 3. A slash or backslash may start the host.
  if (!at_end() && (c() == '/' || c() == '\\')) {
    ++p_;
    return State::FileSlash;
  }
  // 5. Otherwise a path follows (4. needs a base URL).
  return State::Path;
}

// -> file slash state, https://url.spec.whatwg.org/#file-slash-state
Parser::State Parser::file_slash() {
  // 1. A second slash or backslash starts the host.
  if (!at_end() && (c() == '/' || c() == '\\')) {
    ++p_;
    return State::FileHost;
  }
  // 2.2. Otherwise a path follows (2.1 needs a base URL).
  return State::Path;
}

// -> file host state, https://url.spec.whatwg.org/#file-host-state
Parser::State Parser::file_host() {
  const std::size_t end =
      detail::find_delimiter(in_, detail::kSlash | detail::kBackslash | detail::kQuestionMark | detail::kNumberSign, p_);
  const std::string_view buffer = in_.substr(p_, end - p_);
  // 1.1. A drive letter is the path's first segment, not a host: the path
  // state reads it again from here.
  if (is_windows_drive_letter(buffer)) return State::Path;
  p_ = end;
  // 1.2. No host is the empty host.
  if (buffer.empty()) return State::PathStart;
  // 1.3. Host parse; "localhost" is the empty host.
  return set_host(buffer, true);
}

// -> path start state, https://url.spec.whatwg.org/#path-start-state
Parser::State Parser::path_start() {
  mark_path_begin();
  // 1. Special URLs always have a path; a leading slash is its first separator.
  if (special_) {
    if (!at_end() && is_slash(c())) ++p_;
    return State::Path;
  }
  if (at_end()) return State::Done;
  // 2.-3. A query or fragment right after the host.
  if (c() == '?') {
    ++p_;
    return State::Query;
  }
  if (c() == '#') {
    ++p_;
    return State::Fragment;
  }
  // 4. Otherwise the path.
  if (c() == '/') ++p_;
  return State::Path;
}

// -> shorten a URL's path, https://url.spec.whatwg.org/#shorten-a-urls-path
void Parser::shorten_path() {
  // 3. A file URL keeps its drive letter.
  if (file_ && segments_ == 1 && first_segment_is_normalized_drive_letter()) return;
  // 4. Remove the last segment, if any.
  if (segments_ == 0) return;
  out_.resize(out_.rfind('/'));
  --segments_;
}

// Only asked while the path has exactly one segment.
bool Parser::first_segment_is_normalized_drive_letter() const {
  const std::string_view first = std::string_view(out_).substr(path_begin_ + 1);
  return first.size() == 2 && is_ascii_alpha(first[0]) && first[1] == ':';
}

// -> path state, https://url.spec.whatwg.org/#path-state
Parser::State Parser::path() {
  mark_path_begin();
  const Delimiters segment_end = slashes() | detail::kQuestionMark | detail::kNumberSign;
  while (true) {
    // 2. Collect one segment, UTF-8 percent-encoded with the path set.
    const std::size_t segment_begin = out_.size();
    out_ += '/';
    p_ = detail::append_percent_encoded(out_, in_, EncodeSet::Path, segment_end, p_);
    const std::string_view buffer = std::string_view(out_).substr(segment_begin + 1);
    const bool slash_follows = !at_end() && is_slash(c());
    if (is_double_dot(buffer)) {
      // 1.2. ".." removes the last segment; 1.2.2. at the end it leaves an empty one.
      out_.resize(segment_begin);
      shorten_path();
      if (!slash_follows) {
        out_ += '/';
        ++segments_;
      }
    } else if (is_single_dot(buffer)) {
      // 1.3. "." is dropped; at the end it leaves an empty segment.
      out_.resize(segment_begin);
      if (!slash_follows) {
        out_ += '/';
        ++segments_;
      }
    } else {
      // 1.4.1. A file URL's first segment "C|" becomes "C:".
      if (file_ && segments_ == 0 && is_windows_drive_letter(buffer)) out_.back() = ':';
      // 1.4.2. Append the segment.
      ++segments_;
    }
    if (at_end()) {
      finish_path();
      return State::Done;
    }
    const char terminator = c();
    ++p_;
    // 1.6.-1.7. A query or fragment ends the path.
    if (terminator == '?') {
      finish_path();
      return State::Query;
    }
    if (terminator == '#') {
      finish_path();
      return State::Fragment;
    }
  }
}

// -> URL serializer, https://url.spec.whatwg.org/#concept-url-serializer, step 3:
// a path starting with an empty segment and no host is written after "/." so it
// cannot be read back as a host.
void Parser::finish_path() {
  if (host_kind_ != detail::HostKind::None || segments_ <= 1) return;
  if (out_.compare(path_begin_, 2, "//") != 0) return;
  out_.insert(path_begin_, "/.");
  path_begin_ += 2;
}

// -> opaque path state, https://url.spec.whatwg.org/#cannot-be-a-base-url-path-state
Parser::State Parser::opaque_path() {
  mark_path_begin();
  opaque_path_ = true;
  while (!at_end()) {
    // 4. UTF-8 percent-encode with the C0 control percent-encode set.
    p_ = detail::append_percent_encoded(out_, in_, EncodeSet::C0Control,
                                        detail::kQuestionMark | detail::kNumberSign | detail::kSpace, p_);
    if (at_end()) break;
    // 3. A space before '?' or '#' is written "%20" so it survives a reparse.
    if (c() == ' ') {
      out_ += (next() == '?' || next() == '#') ? "%20" : " ";
      ++p_;
      continue;
    }
    // 1.-2. A query or fragment ends the path.
    const char terminator = c();
    ++p_;
    return terminator == '?' ? State::Query : State::Fragment;
  }
  return State::Done;
}

// -> query state, https://url.spec.whatwg.org/#query-state
Parser::State Parser::query() {
  query_begin_ = out_.size();
  out_ += '?';
  // 2.1.-2.2. The special-query set for special URLs, else the query set.
  p_ = detail::append_percent_encoded(out_, in_, special_ ? EncodeSet::SpecialQuery : EncodeSet::Query,
                                      detail::kNumberSign, p_);
  if (at_end()) return State::Done;
  // 2.4. A '#' starts the fragment.
  ++p_;
  return State::Fragment;
}

// -> fragment state, https://url.spec.whatwg.org/#fragment-state
Parser::State Parser::fragment() {
  fragment_begin_ = out_.size();
  out_ += '#';
  // 1.3. UTF-8 percent-encode the rest with the fragment set.
  detail::append_percent_encoded(out_, in_.substr(p_), EncodeSet::Fragment);
  p_ = in_.size();
  return State::Done;
}

namespace {

// What of the input is not printable ASCII, found in one pass eight bytes at a
// time, so that plain input skips the rewrites below.
struct InputBytes {
  bool non_ascii = false;
  bool control = false;  // a byte below 0x20
};

InputBytes classify(std::string_view input) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  std::uint64_t any = 0, below_space = 0;
  auto take = [&](std::uint64_t block) {
    any |= block;
    // A byte below 0x20 borrows into its high bit when 0x20 is subtracted
    // from it; ~block drops the bytes whose high bit was set before.
    below_space |= (block - kOnes * 0x20) & ~block;
  };
  std::size_t i = 0;
  for (; i + 8 <= input.size(); i += 8) {
    std::uint64_t block = 0;
    std::memcpy(&block, input.data() + i, 8);
    take(block);
  }
  // The last bytes, filled up with 'a', which is neither.
  if (i < input.size()) {
    std::uint64_t last = kOnes * 'a';
    std::memcpy(&last, input.data() + i, input.size() - i);
    take(last);
  }
  return {(any & kHighBits) != 0, (below_space & kHighBits) != 0};
}

}  // namespace

std::variant<Url, ParseFailure> parse(std::string_view input) {
  const InputBytes found = classify(input);
  // Bytes that are not UTF-8 are read as U+FFFD.
  std::string replaced;
  if (found.non_ascii && !detail::is_valid_utf8(input)) {
    replaced = detail::replace_invalid_utf8(input);
    input = replaced;
  }
  // 1.3. Remove leading and trailing C0 control or space.
  while (!input.empty() && is_c0_control_or_space(input.front())) input.remove_prefix(1);
  while (!input.empty() && is_c0_control_or_space(input.back())) input.remove_suffix(1);
  // 3. Remove all ASCII tab or newline.
  std::string cleaned;
  if (found.control && std::any_of(input.begin(), input.end(), is_tab_or_newline)) {
    cleaned.reserve(input.size());
    for (char ch : input) {
      if (!is_tab_or_newline(ch)) cleaned += ch;
    }
    input = cleaned;
  }
  Parser parser(input);
  return parser.run();
}

}  // namespace url
