/*
 * Loads and saves the member roster as two line files. mem.dat holds a count and the names.
 * jyoho.dat holds six time-band and overtime settings, a count and one pay record per name.
 * loadMemberFiles resets the roster, then reads mem.dat first, because jyoho.dat's record count
 * follows the name count that mem.dat sets. Damage is reported through notify and does not stop
 * the load. The write functions produce the same layout, which store files reuse.
 */
#include "members/memberfiles.h"

#include "core/workfiles.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace narabe {

namespace {

// The count of names a roster holds, never beyond the 30 it can keep.
int heldCount(const MemberRoster& roster) {
  // A mem_count of 0 still writes one name, and 45 writes 30, while the count line keeps the
  // stored value.
  return std::clamp(roster.mem_count, 1, kMaxMembers);
}

// Reads mem.dat; false when it ended early.
bool readMem(LineReader& in, MemberRoster& roster, const Notify& notify) {
  // An empty file counts as ending early, and the caller reports shortFileText.
  if (in.atEnd()) return false;
  // Rounds half to even, so 2.5 reads as 2.
  const long long count = roundHalfEven(in.readNumber());
  if (count <= 0) {
    // A count of 0 (or a negative one, which could never index a name) leaves
    // one member that tells of the damage.
    roster.mem_count = 1;
    roster.mem[0] = u"ファイルエラー"_s;
    return true;
  }
  const bool tooMany = count > kMaxMembers;
  // A count of 40 reads 30 names and ignores the rest, then raises a caution once they are read.
  roster.mem_count = static_cast<int>(tooMany ? kMaxMembers : count);
  for (int i = 0; i < roster.mem_count; ++i) {
    if (in.atEnd()) return false;
    roster.mem[i] = in.readString();
  }
  // Raised only after all kept names were read. An early end returns false first and is reported
  // by the caller instead.
  if (tooMany) notify(caution(shortFileText()));
  return true;
}

// Reads jyoho.dat; false when it ended early.
bool readJyoho(LineReader& in, MemberRoster& roster) {
  // Six values in fixed order, each range-corrected. Each band is corrected as a pair only after
  // its end value is read.
  for (int line = 0; line < 6; ++line) {
    if (in.atEnd()) return false;
    const float v = in.readSingle();
    switch (line) {
      case 0:
        roster.gai_time = correctGaiTime(v);
        break;
      case 1:
        roster.gai_mashi = correctGaiMashi(v);
        break;
      case 2:
        roster.asa_st = correctAsaSt(v);
        break;
      case 3:
        roster.asa_ed = correctAsaEd(v);
        correctAsaBand(roster.asa_st, roster.asa_ed);
        break;
      case 4:
        roster.yoru_st = correctYoruSt(v);
        break;
      case 5:
        roster.yoru_ed = correctYoruEd(v);
        correctYoruBand(roster.yoru_st, roster.yoru_ed);
        break;
    }
  }
  if (in.atEnd()) return false;
  if (roundHalfEven(in.readNumber()) == 0) {
    const MemberRoster defaults;
    roster.jyoho[0] = errorPayRecord();
    roster.gai_time = defaults.gai_time;
    roster.gai_mashi = defaults.gai_mashi;
    roster.asa_st = defaults.asa_st;
    roster.asa_ed = defaults.asa_ed;
    roster.yoru_st = defaults.yoru_st;
    roster.yoru_ed = defaults.yoru_ed;
    return true;
  }
  // As many records as mem.dat has names, whatever line 7 says.
  for (int i = 0; i < roster.mem_count; ++i) {
    if (in.atEnd()) return false;
    roster.jyoho[i] = in.readString();
  }
  return true;
}

}  // namespace

void loadMemberFiles(const QString& dataDir, MemberRoster& roster, const Notify& notify) {
  // Starts from defaults, so whatever a missing or short file leaves unread keeps its default
  // value.
  roster = MemberRoster();
  const auto mem = readFileBytes(dataFilePath(dataDir, kMemFile));
  const auto jyoho = readFileBytes(dataFilePath(dataDir, kJyohoFile));
  // Either file missing leaves both parts at their defaults, even if the other file exists.
  if (!mem || !jyoho) {
    notify(
        caution(u"メンバーの情報を保存するファイルが見つかりません。"
                "メンバーの情報は初期値に設定されます。"_s));
    return;
  }
  LineReader memIn(*mem);
  LineReader jyohoIn(*jyoho);
  // Short-circuits: jyoho.dat is not parsed when mem.dat ended early, and only one message is
  // raised.
  if (!readMem(memIn, roster, notify) || !readJyoho(jyohoIn, roster))
    notify(caution(shortFileText()));
}

void writeMemLines(LineWriter& out, const MemberRoster& roster) {
  out.integer(roster.mem_count);
  for (int i = 0; i < heldCount(roster); ++i) out.string(roster.mem[i]);
}

void writeJyohoLines(LineWriter& out, const MemberRoster& roster) {
  // The order must match the six cases in readJyoho.
  for (float v : {roster.gai_time, roster.gai_mashi, roster.asa_st, roster.asa_ed, roster.yoru_st,
                  roster.yoru_ed})
    out.single(v);
  out.integer(roster.mem_count);
  for (int i = 0; i < heldCount(roster); ++i) out.string(roster.jyoho[i]);
}

std::optional<Notice> mem_file(const QString& dataDir, const MemberRoster& roster) {
  LineWriter out;
  writeMemLines(out, roster);
  return saveLineFile(dataFilePath(dataDir, kMemFile), out);
}

std::optional<Notice> saveJyohoFile(const QString& dataDir, const MemberRoster& roster) {
  LineWriter out;
  writeJyohoLines(out, roster);
  return saveLineFile(dataFilePath(dataDir, kJyohoFile), out);
}

}  // namespace narabe
