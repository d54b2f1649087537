/*
 * Turns foreign text into one safe line of bounded length. The text is decoded and cut into
 * user-perceived characters, each becoming a piece that carries its finished text and its width.
 * display_text then adds up the widths and joins whole pieces, so neither a character nor an
 * escape is ever cut in two.
 */
#include "shell/display_text.hpp"

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "url/url.hpp"

namespace shell {
namespace {

constexpr std::string_view kEllipsis = "\u2026";

// One user-perceived character as shown, and how many characters it takes.
struct Piece {
  std::string text;
  std::size_t length = 0;
};

bool hidden(UChar32 c) {
  switch (u_charType(c)) {
    case U_CONTROL_CHAR:
    case U_FORMAT_CHAR:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR:
    case U_UNASSIGNED: return true;
    default: return u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) != 0;
  }
}

// Adds `c` to the piece; true when it shows as itself.
bool append(Piece& piece, UChar32 c) {
  // Before the check, as a tab is a control character and would be escaped.
  if (c == '\t') c = ' ';
  if (!hidden(c)) {
    icu::UnicodeString(c).toUTF8String(piece.text);
    return true;
  }
  // The longest escape, "[U+10FFFF]", takes 10 characters and the terminating null.
  char escape[16];
  const int length = std::snprintf(escape, sizeof escape, "[U+%04X]", static_cast<unsigned>(c));
  piece.text.append(escape, static_cast<std::size_t>(length));
  piece.length += static_cast<std::size_t>(length);
  return false;
}

std::vector<Piece> pieces(std::string_view text) {
  const icu::UnicodeString decoded = icu::UnicodeString::fromUTF8(url::utf8_lossy(text));
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> characters(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
  // Offsets in UTF-16 units; each neighbouring pair encloses one piece, so empty text, with the 0
  // alone, gives none.
  std::vector<std::int32_t> bounds{0};
  if (U_SUCCESS(status)) {
    characters->setText(decoded);
    for (std::int32_t end = characters->next(); end != icu::BreakIterator::DONE; end = characters->next()) {
      bounds.push_back(end);
    }
  } else {
    // Without the segmentation each code point stands alone.
    for (std::int32_t i = 0; i < decoded.length(); i = decoded.moveIndex32(i, 1)) bounds.push_back(decoded.moveIndex32(i, 1));
  }
  std::vector<Piece> result;
  for (std::size_t i = 1; i < bounds.size(); ++i) {
    Piece piece;
    bool shown = false;  // the visible characters of a piece count one together
    // append stands left of the || so that it runs for every code point, also after one was shown.
    for (std::int32_t at = bounds[i - 1]; at < bounds[i]; at = decoded.moveIndex32(at, 1)) {
      shown = append(piece, decoded.char32At(at)) || shown;
    }
    // Two emoji joined by U+200D count 9: 8 for the escape and 1 for both emoji. A CR LF pair
    // shows nothing of its own and counts just its two escapes, 16.
    piece.length += shown ? 1 : 0;
    result.push_back(std::move(piece));
  }
  return result;
}

}  // namespace

// Counts the bytes that are not UTF-8 continuation bytes, so a letter with a separate combining
// accent counts two here but one in display_text.
std::size_t character_count(std::string_view text) {
  std::size_t count = 0;
  for (const char byte : text) count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
  return count;
}

std::string display_text(std::string_view text, std::size_t max_length) {
  const std::vector<Piece> all = pieces(text);
  std::size_t total = 0;
  for (const Piece& piece : all) total += piece.length;
  std::string shown;
  if (total <= max_length) {
    for (const Piece& piece : all) shown += piece.text;
    return shown;
  }
  // What is left beside the ellipsis, half of it (the larger half) to the start.
  const std::size_t room = max_length > 0 ? max_length - 1 : 0;
  // With max_length 10 the room is 9: the start takes up to 5, and the end whatever is left, more
  // than 4 if a wide piece stopped the start early.
  std::size_t head = 0, head_length = 0;
  while (head < all.size() && head_length + all[head].length <= (room + 1) / 2) head_length += all[head++].length;
  std::size_t tail = all.size(), tail_length = 0;
  while (tail > head && head_length + tail_length + all[tail - 1].length <= room) tail_length += all[--tail].length;
  for (std::size_t i = 0; i < head; ++i) shown += all[i].text;
  shown += kEllipsis;
  for (std::size_t i = tail; i < all.size(); ++i) shown += all[i].text;
  return shown;
}

}  // namespace shell
