#include "core/cp932.h"

#include <algorithm>
#include <iterator>

namespace narabe::cp932 {

namespace {

struct Encoding {
  char16_t unicode;
  quint16 bytes;  // one byte below 0x100, else lead and trail
};

#include "core/cp932_table.inc"

constexpr char16_t kNone = 0xFFFF;
constexpr char16_t kUndefinedByte = 0x001A;
constexpr char16_t kUndefinedPair = 0xFFFD;
constexpr char kQuestionMark[] = "\x81\x48";  // "？"

bool isTrail(uchar b) {
  return b >= 0x40 && b <= 0xFC && b != 0x7F;
}

char16_t pair(uchar lead, uchar trail) {
  const int row = lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + 31;
  const int column = trail < 0x7F ? trail - 0x40 : trail - 0x41;
  return kDouble[row][column];
}

// The entry of the character, or null.
const Encoding* encoding(char16_t c) {
  const auto* found = std::lower_bound(std::begin(kEncode), std::end(kEncode), c,
                                       [](const Encoding& e, char16_t u) { return e.unicode < u; });
  return found != std::end(kEncode) && found->unicode == c ? found : nullptr;
}

}  // namespace

bool holds(QChar c) {
  return !c.isSurrogate() && encoding(c.unicode());
}

QByteArray encode(QStringView text) {
  QByteArray bytes;
  bytes.reserve(text.size() * 2);
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i].isSurrogate()) {
      // The code page holds nothing beyond the basic plane; a pair is one
      // character, so one "？".
      if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
      bytes += kQuestionMark;
      continue;
    }
    const Encoding* found = encoding(text[i].unicode());
    if (!found) {
      bytes += kQuestionMark;
      continue;
    }
    if (found->bytes > 0xFF) bytes += char(found->bytes >> 8);
    bytes += char(found->bytes & 0xFF);
  }
  return bytes;
}

QString decode(QByteArrayView bytes) {
  QString text;
  text.reserve(bytes.size());
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const uchar b = uchar(bytes[i]);
    const char16_t single = kSingle[b];
    if (single != kNone) {
      text += QChar(single);
    } else if (i + 1 == bytes.size()) {
      break;  // as the system's converter: it waits for a trail byte that never comes
    } else if (const uchar trail = uchar(bytes[i + 1]); !isTrail(trail)) {
      text += QChar(kUndefinedByte);  // the next byte starts afresh
    } else {
      const char16_t c = pair(b, trail);
      text += QChar(c == kNone ? kUndefinedPair : c);
      ++i;
    }
  }
  return text;
}

}  // namespace narabe::cp932
