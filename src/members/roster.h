#pragma once

#include <QString>

#include <array>

namespace narabe {

inline constexpr int kMaxMembers = 30;

// How a member is paid.
enum class WageType { Hourly = 0, Fixed = 1, Separate = 2, Daily = 3 };

// "時給　", "固定給", "別勘定", "日給　": the wage type as a pay record holds it.
QString wageTypeText(WageType type);
// "　時給", "固定給", "別勘定", "　日給": as the registration window lists it.
QString wageTypeListText(WageType type);
// The code of a record's wage type text; any other text is hourly.
WageType wageTypeOf(const QString& text);

// The first four characters of a name, filled up to six with "・".
QString nameKey(const QString& name);

// One member's pay terms: a 31-character text with every field at a fixed
// place. Reading it by position gives empty fields for a short record.
struct PayRecord {
  QString key;       // 1-6
  QString typeText;  // 7-9
  WageType type = WageType::Hourly;
  QString base;      // 11-16, yen
  QString overtime;  // 18-21
  QString early;     // 23-26
  QString late;      // 28-31

  static PayRecord read(const QString& record);
  double baseValue() const;
  double overtimeValue() const;
  double earlyValue() const;
  double lateValue() const;
};

// A full record: the key, the wage type and the four amounts zero-filled to
// 6, 4, 4 and 4 digits, separated by "　".
QString payRecordText(const QString& key, WageType type, long long base, long long overtime,
                      long long early, long long late);

// The member roster of the store being edited, with the settings that hold
// for all members.
struct MemberRoster {
  // The values a start-up without usable member files falls back to.
  MemberRoster();
  // One member "未登録" with an empty pay record and the default settings,
  // as clearing the member data leaves the roster.
  static MemberRoster cleared();

  int mem_count = 1;
  std::array<QString, kMaxMembers> mem;    // mem1 .. mem30
  std::array<QString, kMaxMembers> jyoho;  // jyoho1 .. jyoho30
  float gai_time = 8.0f;                   // 時間外: daily hours after which overtime is paid
  float gai_mashi = 1.25f;                 // 時間外割増: the overtime premium rate
  float asa_st = 6.0f;
  float asa_ed = 8.0f;
  float yoru_st = 22.0f;
  float yoru_ed = 6.0f;

  friend bool operator==(const MemberRoster&, const MemberRoster&) = default;
};

QString errorPayRecord();  // "エラー・・・時給　　000000　0000　0000　0000"

// The settings after the range corrections of a load; each applies to the
// value just read, the joint checks once both ends of a band are known.
float correctGaiTime(float v);
float correctGaiMashi(float v);
float correctAsaSt(float v);
float correctAsaEd(float v);
void correctAsaBand(float& st, float& ed);
float correctYoruSt(float v);
float correctYoruEd(float v);
void correctYoruBand(float& st, float& ed);

// The six captions of the pay popup for a slot's name: the name, then the
// wage type and the four amounts with "円" of the last member of that exact
// name, or "なし" five times when no member has it.
std::array<QString, 6> payPopupCaptions(const QString& slotName, const MemberRoster& roster);

}  // namespace narabe
