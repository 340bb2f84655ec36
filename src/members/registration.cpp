/*
 * Keeps the registration window's member names and its working copy of the pay records in step,
 * and carries name changes into the roster and into a week. The constructor copies names and
 * records from the roster and takes the records apart into editable parts. Register, rename,
 * delete and move-to-top each change names_ and work_.records at the same index; delete and
 * move-to-top take the records apart again so parts keeps matching records by index. Each
 * operation indexes without its own bounds checks, so its refusal check must pass first, and each
 * operation resets hyoji to a page that shows the member it affected.
 */
#include "members/registration.h"

#include "core/widths.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace narabe {

void PayWorkCopy::takeApart() {
  // Cleared first so that after a delete or a move no slot past the last member keeps the parts of
  // a member who was there before.
  parts.fill(PayParts{});
  for (qsizetype i = 0; i < records.size() && i < kMaxMembers; ++i) {
    // read works by position, so a short record yields empty amounts, and an unknown type text
    // yields hourly.
    const PayRecord r = PayRecord::read(records[i]);
    parts[i] = PayParts{r.type, r.base, r.overtime, r.early, r.late};
  }
}

int pageOfMember(int index) {
  // Example: index 9 is page 0, 10 is page 1, and 25 is page 2; every index from 20 up is page 2.
  return index <= 9 ? 0 : index <= 19 ? 1 : 2;
}

QString pageLabel(int page) {
  static const char* const labels[3] = {" 1～10人目", "11～20人目", "21～30人目"};
  // The clamp keeps a bad page inside the three labels: page 5 shows "21～30人目".
  return QString::fromUtf8(labels[std::clamp(page, 0, 2)]);
}

int membersOnPage(int page, int memberCount) {
  // Example with 23 members: page 0 gives 23 clamped to 10, page 2 gives 23 − 20 = 3, and page 3
  // gives −7 clamped to 0.
  return std::clamp(memberCount - kMembersPerPage * page, 0, kMembersPerPage);
}

MemberRegistration::MemberRegistration(const MemberRoster& roster) {
  // At most kMaxMembers are taken, even when mem_count says more.
  for (int i = 0; i < roster.mem_count && i < kMaxMembers; ++i) {
    names_.append(roster.mem[i]);
    work_.records.append(roster.jyoho[i]);
  }
  work_.takeApart();
}

QString MemberRegistration::storedName(const QString& typed) {
  return toFullWidth(typed.trimmed());
}

std::optional<QString> MemberRegistration::clash(const QString& name, int except) const {
  if (names_.size() < 2) return std::nullopt;
  std::optional<QString> last;
  for (qsizetype i = 0; i < names_.size(); ++i) {
    // Only the first four characters are compared because a pay record's key holds only four;
    // "山田太郎一" clashes with "山田太郎二".
    if (i != except && leftChars(names_[i], 4) == leftChars(name, 4)) last = names_[i];
  }
  if (!last) return std::nullopt;
  return *last + u"さんと名前が同じです。４文字までを違う文字にして下さい。"_s;
}

// The files hold code page 932 only; a character outside it would come back
// as another one and shift the fixed fields of the pay record.
static std::optional<QString> unusableCharacter(const QString& name) {
  const QString c = firstUnencodable(name);
  if (c.isEmpty()) return std::nullopt;
  // The fonts may have no glyph for it either; its code point still says
  // which character is meant.
  const char32_t code = QStringView(c).toUcs4().value(0);
  // The code point is written as at least four hex digits in capitals, for example "(U+3042)".
  const QString point =
      QStringLiteral("(U+%1)").arg(static_cast<uint>(code), 4, 16, QLatin1Char('0')).toUpper();
  return u"「"_s + c + u"」"_s + point +
         u"はこのプログラムでは使えない文字です。別の文字に置き換えて下さい。"_s;
}

std::optional<QString> MemberRegistration::registerRefusal(const QString& name) const {
  // The checks run in this order, and only the first one that fails gives its message.
  if (name.isEmpty()) return u"メンバーの名前を「入力／変更」に書き込んで下さい。"_s;
  if (auto refusal = unusableCharacter(name)) return refusal;
  if (names_.size() >= kMaxMembers)
    return u"メンバーが３０人を越えました。誰か不要なメンバーを削除して下さい。"_s;
  return clash(name, -1);
}

void MemberRegistration::registerName(const QString& name) {
  names_.append(name);
  // The new record holds only the six-character key; until the pay grid fills in its terms,
  // takeOverRecords counts it as short.
  work_.records.append(nameKey(name));
  // registerRefusal allowed at most 30 names, so names_.size() − 1 is a valid slot; it is cleared
  // so the new row starts empty.
  work_.parts[names_.size() - 1] = PayParts{};
  // Example: the eleventh member (index 10) makes page 1 the one on display.
  hyoji = pageOfMember(static_cast<int>(names_.size()) - 1);
}

std::optional<QString> MemberRegistration::selectRefusal(int selected) const {
  if (selected < 0 || selected >= names_.size())
    return u"変更するメンバーが選択されていません。メンバーリストから選んで下さい。"_s;
  return std::nullopt;
}

std::optional<QString> MemberRegistration::renameRefusal(int selected, const QString& name) const {
  // The name is checked before the selection, so an empty name with nothing selected reports the
  // name message.
  if (name.isEmpty()) return u"更新するメンバーの名前を「入力／変更」に書き込んで下さい。"_s;
  if (auto refusal = unusableCharacter(name)) return refusal;
  if (selected < 0 || selected >= names_.size())
    return u"更新するメンバーが選択されていません。メンバーリストから選んで下さい。"_s;
  return clash(name, selected);
}

QString MemberRegistration::rename(int selected, const QString& name) {
  hyoji = pageOfMember(selected);
  const QString old = names_[selected];
  names_[selected] = name;
  // The key is swapped and the record's remaining text is kept; parts need no update because the
  // key is not among them.
  work_.records[selected] = nameKey(name) + midChars(work_.records[selected], 6);
  return old;
}

std::optional<QString> MemberRegistration::deleteRefusal(int selected) const {
  if (selected < 0 || selected >= names_.size())
    return u"削除するメンバーが選択されていません。メンバーリストから選んで下さい。"_s;
  // Deletion must leave at least one member.
  if (names_.size() == 1) return u"削除するとメンバーがいなくなります。削除禁止です。"_s;
  return std::nullopt;
}

void MemberRegistration::remove(int selected) {
  names_.removeAt(selected);
  work_.records.removeAt(selected);
  work_.takeApart();
  const auto remaining = names_.size();
  // Stays on the deleted member's page unless that page is now empty: deleting index 10 of 11
  // members leaves 10, so page 0 is shown; deleting index 20 of 21 shows page 1.
  if (selected <= 9)
    hyoji = 0;
  else if (selected <= 19)
    hyoji = remaining == 10 ? 0 : 1;
  else
    hyoji = remaining == 20 ? 1 : 2;
}

std::optional<QString> MemberRegistration::moveRefusal(int selected) const {
  if (selected < 0 || selected >= names_.size())
    return u"移動するメンバーが選択されていません。メンバーリストから選んで下さい。"_s;
  if (names_.size() == 1) return u"メンバーが一人しかいません。移動出来ません。"_s;
  return std::nullopt;
}

void MemberRegistration::moveToTop(int selected) {
  // The name goes through storedName again as it moves.
  const QString name = storedName(names_[selected]);
  const QString record = work_.records[selected];
  names_.removeAt(selected);
  work_.records.removeAt(selected);
  names_.prepend(name);
  work_.records.prepend(record);
  work_.takeApart();
  // The moved member is now index 0, which is on page 0.
  hyoji = 0;
}

std::optional<QString> MemberRegistration::pageRefusal(bool next) const {
  if (names_.size() > kMembersPerPage) return std::nullopt;
  return next ? u"次のメンバーはいません。１０人以下です。"_s
              : u"前のメンバーはいません。１０人以下です。"_s;
}

int MemberRegistration::pageAfter(bool next) const {
  // With 11 to 20 members, both buttons switch between pages 0 and 1; with more, previous adds 2
  // modulo 3, so from page 0 it goes to page 2.
  if (names_.size() <= 2 * kMembersPerPage) return hyoji == 0 ? 1 : 0;
  return (hyoji + (next ? 1 : 2)) % 3;
}

void MemberRegistration::copyNamesTo(MemberRoster& roster) const {
  // Roster slots past the new count are left as they were.
  roster.mem_count = static_cast<int>(names_.size());
  for (qsizetype i = 0; i < names_.size() && i < kMaxMembers; ++i) roster.mem[i] = names_[i];
}

MemberRoster MemberRegistration::withWorkRecords(const MemberRoster& roster) const {
  // The copy keeps the roster's settings and any records beyond the window's own.
  MemberRoster out = roster;
  copyNamesTo(out);
  for (qsizetype i = 0; i < work_.records.size() && i < kMaxMembers; ++i)
    out.jyoho[i] = work_.records[i];
  return out;
}

bool takeOverRecords(const PayWorkCopy& work, MemberRoster& roster) {
  bool incomplete = false;
  for (int i = 0; i < roster.mem_count && i < kMaxMembers; ++i) {
    // A member without a working record gets an empty one, which counts as incomplete.
    roster.jyoho[i] = i < work.records.size() ? work.records[i] : QString();
    // Any record shorter than 15 characters sets the flag; a bare six-character key from
    // registerName is one.
    if (charCount(roster.jyoho[i]) < 15) incomplete = true;
  }
  return incomplete;
}

QString closingQuestion() {
  return u"情報に入力漏れ、入力ミスがあります。入力し直すか、「更新」をクリックして確認して下さい。"
         "\r\n「次のﾒﾝﾊﾞｰ」、「前のﾒﾝﾊﾞｰ」もクリックして確認してみて下さい。\r\n"
         "それでも終了しますか？"_s;
}

QString closingWarning() {
  return u"情報にミスがあるため、集計データは、一部、保証されません。注意して下さい。"_s;
}

int renameInWeek(StoreWeek& week, const QString& oldName, const QString& newName) {
  // The names are edited on a copy and written back whole; only exact matches change, so renaming
  // "山田" leaves "山田太郎" alone.
  NameArray names = week.f_mem_set();
  int changed = 0;
  for (QString& name : names) {
    if (name == oldName) {
      name = newName;
      ++changed;
    }
  }
  week.gyaku_mem_set(names);
  return changed;
}

int removeFromWeek(StoreWeek& week, const QString& name) {
  int changed = 0;
  for (int d = 0; d < kDays; ++d) {
    for (int s = 0; s < kSlotsPerDay; ++s) {
      const SlotRef ref{d, s};
      if (week.name(ref) != name) continue;
      week.setName(ref, QString());
      // Inputs 1 to kInputs of the slot are zeroed along with its name.
      for (int j = 1; j <= kInputs; ++j) week.setInterval(ref, j, 0.0f, 0.0f);
      ++changed;
    }
  }
  return changed;
}

QList<PrintLine> personalInfoLines(const QStringList& records) {
  const QString mincho = u"ＭＳ 明朝"_s;
  const QString gothic = u"ＭＳ ゴシック"_s;
  QList<PrintLine> lines = {
      {mincho, 9, QStringLiteral(" ")},
      {mincho, 9, QStringLiteral(" ")},
      {mincho, 11, u"　　　　個人情報"_s},
      {gothic, 10, QStringLiteral(" ")},
      {gothic, 10, u"　　　メンバー名  賃金別  基本給　時外　早朝　深夜"_s},
  };
  // Each record is indented by the same three full-width spaces as the column header above it.
  for (const QString& record : records) lines.append({gothic, 10, u"　　　"_s + record});
  return lines;
}

}  // namespace narabe
