/*
 * Converts between a member's pay terms and the fixed-position record text, and holds the roster
 * defaults and setting corrections. payRecordText lays out a key, a type text and zero-filled
 * amounts, and PayRecord::read cuts fields back out of the same positions, with typeCode and
 * wageTypeOf linking the type texts to WageType. The correction functions reset loaded settings
 * that fall outside accepted ranges, the band checks once both ends are known. payPopupCaptions
 * reads one member's record for the pay popup.
 */
#include "members/roster.h"

#include "core/widths.h"

#include "core/linerecord.h"

using namespace Qt::StringLiterals;

namespace narabe {

namespace {

QString zeroFilled(long long v, int digits) {
  // The value is padded to at least `digits` places: 850 with 6 gives "000850".
  return QStringLiteral("%1").arg(v, digits, 10, QLatin1Char('0'));
}

}  // namespace

// The wage types in code order, as a record holds them and as the
// registration window lists them.
const char* const kRecordTypeTexts[4] = {"時給　", "固定給", "別勘定", "日給　"};
const char* const kListTypeTexts[4] = {"　時給", "固定給", "別勘定", "　日給"};

int typeCode(WageType type) {
  const int code = static_cast<int>(type);
  // Any code outside 0..3 maps to 0, so the hourly texts are used.
  return code >= 0 && code < 4 ? code : 0;
}

QString wageTypeText(WageType type) {
  return QString::fromUtf8(kRecordTypeTexts[typeCode(type)]);
}

QString wageTypeListText(WageType type) {
  return QString::fromUtf8(kListTypeTexts[typeCode(type)]);
}

WageType wageTypeOf(const QString& text) {
  for (WageType t : {WageType::Hourly, WageType::Fixed, WageType::Separate, WageType::Daily})
    if (text == wageTypeText(t)) return t;
  return WageType::Hourly;
}

QString nameKey(const QString& name) {
  QString key = leftChars(name, 4);
  // Example: "山田" becomes "山田・・・・"; a name longer than four characters is cut to four.
  for (qsizetype n = charCount(key); n < 6; ++n) key += u"・"_s;
  return key;
}

PayRecord PayRecord::read(const QString& record) {
  PayRecord r;
  r.key = midChars(record, 0, 6);
  r.typeText = midChars(record, 6, 3);
  r.type = wageTypeOf(r.typeText);
  // Positions 9, 16, 21 and 26 hold the gaps between fields and are skipped.
  r.base = midChars(record, 10, 6);
  r.overtime = midChars(record, 17, 4);
  r.early = midChars(record, 22, 4);
  r.late = midChars(record, 27, 4);
  return r;
}

double PayRecord::baseValue() const {
  return leadingNumber(base);
}
double PayRecord::overtimeValue() const {
  return leadingNumber(overtime);
}
double PayRecord::earlyValue() const {
  return leadingNumber(early);
}
double PayRecord::lateValue() const {
  return leadingNumber(late);
}

QString payRecordText(const QString& key, WageType type, long long base, long long overtime,
                      long long early, long long late) {
  const QString gap = u"　"_s;
  // 6 + 3 + 1 + 6 + 1 + 4 + 1 + 4 + 1 + 4 = 31 characters, the positions that read expects.
  return key + wageTypeText(type) + gap + zeroFilled(base, 6) + gap + zeroFilled(overtime, 4) +
         gap + zeroFilled(early, 4) + gap + zeroFilled(late, 4);
}

QString errorPayRecord() {
  return u"エラー・・・時給　　000000　0000　0000　0000"_s;
}

MemberRoster::MemberRoster() {
  // Every slot starts as the error name and record, so any slot a load does not fill shows them.
  mem.fill(u"エラー"_s);
  jyoho.fill(errorPayRecord());
}

MemberRoster MemberRoster::cleared() {
  MemberRoster roster;
  // Only slot 0 changes; mem_count is already 1.
  roster.mem[0] = u"未登録"_s;
  roster.jyoho[0] = u"未登録・・・時給　　000000　0000　0000　0000"_s;
  return roster;
}

float correctGaiTime(float v) {
  // Example: 4.5 is outside 5..8 and becomes 8.
  return v < 5.0f || v > 8.0f ? 8.0f : v;
}
float correctGaiMashi(float v) {
  return v < 1.0f || v > 3.0f ? 1.25f : v;
}
float correctAsaSt(float v) {
  return v < 0.0f || v > 12.0f ? 6.0f : v;
}
float correctAsaEd(float v) {
  return v < 0.0f || v > 12.0f ? 8.0f : v;
}

void correctAsaBand(float& st, float& ed) {
  // A reversed band resets both ends: 9 to 7 becomes 6 to 8. Equal ends are kept.
  if (st > ed) {
    st = 6.0f;
    ed = 8.0f;
  }
}

float correctYoruSt(float v) {
  // Starts strictly between 6 and 16 become 22: 12 gives 22, while 16 and 6 are kept.
  return v > 6.0f && v < 16.0f ? 22.0f : v;
}
float correctYoruEd(float v) {
  return v > 10.0f && v < 18.0f ? 6.0f : v;
}

void correctYoruBand(float& st, float& ed) {
  // A band that ends in the morning may not start after its end unless it
  // starts in the evening; one that ends in the evening may not start after it.
  const bool morningEndCrossed = ed < 18.0f && st <= 10.0f && st > ed;
  const bool eveningEndCrossed = ed >= 18.0f && st > ed;
  // Example: start 5 and end 3 cross in the morning and reset to 22 and 6; start 20 and end 3 is
  // kept because it starts in the evening.
  if (morningEndCrossed || eveningEndCrossed) {
    st = 22.0f;
    ed = 6.0f;
  }
}

std::array<QString, 6> payPopupCaptions(const QString& slotName, const MemberRoster& roster) {
  std::array<QString, 6> captions;
  captions[0] = slotName;
  int found = -1;
  for (int i = 0; i < roster.mem_count && i < kMaxMembers; ++i)
    if (roster.mem[i] == slotName) found = i;
  // An empty slot name shows "なし" even if some member's name is empty.
  if (found < 0 || slotName.isEmpty()) {
    for (int k = 1; k < 6; ++k) captions[k] = u"なし"_s;
    return captions;
  }
  const PayRecord r = PayRecord::read(roster.jyoho[found]);
  const QString yen = u"円"_s;
  captions[1] = r.typeText;
  captions[2] = r.base + yen;
  captions[3] = r.overtime + yen;
  captions[4] = r.early + yen;
  captions[5] = r.late + yen;
  return captions;
}

}  // namespace narabe
