#pragma once

#include "core/notice.h"
#include "core/schedule.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace narabe {

inline constexpr const char* kAvailabilityFile = "kibou.dat";
inline constexpr int kLatestWindowEnd = 30 * 60;  // 翌6:00
inline constexpr int kMaxWeekHours = 60;

// A time a person can work, in minutes from 0:00 of the day, on the
// quarter-hour grid; the end may pass midnight up to 翌6:00.
struct TimeWindow {
  int start = 0;
  int end = 0;
  friend bool operator==(const TimeWindow&, const TimeWindow&) = default;
};

struct DayAvailability {
  bool off = true;            // 休み
  QList<TimeWindow> windows;  // one or two when not off
  friend bool operator==(const DayAvailability&, const DayAvailability&) = default;
};

// One person's weekly pattern (希望シフト). A person is a name compared as
// the working-time check compares names: without surrounding blanks.
struct Availability {
  QString name;
  std::array<DayAvailability, kDays> days{};  // 日..土
  int maxHours = 0;                           // 0: no limit of the person's own
  int minHours = 0;
  friend bool operator==(const Availability&, const Availability&) = default;
};

// Why a pattern cannot be kept, naming the field ("月曜日の時間帯２：…");
// nullopt when it can.
std::optional<QString> availabilityRefusal(const Availability& a);

// "9:00", "翌2:00".
QString windowTimeText(int minutes);
// The minutes of such a text ("9:00", "09:15", "翌2:00"); nullopt for any
// other text or a time off the quarter-hour grid.
std::optional<int> windowTime(const QString& text);

// The pattern of a name among the people; null when it has none.
const Availability* availabilityOf(const QList<Availability>& people, const QString& name);

// data/kibou.dat in the program's line-record style (code page 932, one
// value a line). Reading keeps every record that reads whole and passes the
// checks; `damaged` says some did not.
struct AvailabilityFile {
  QList<Availability> people;
  bool damaged = false;
};
QByteArray availabilityBytes(const QList<Availability>& people);
AvailabilityFile readAvailability(const QByteArray& bytes);
// A missing file: nobody has given availability, nothing said. A damaged
// one: "ファイルエラーです。…" with the path, and the records read.
QList<Availability> loadAvailability(const QString& dataDir, const Notify& notify);
std::optional<Notice> saveAvailability(const QString& dataDir, const QList<Availability>& people);

// The CSV of 希望シフト: 名前, 最大時間, 最小時間 and a field per weekday,
// "休み" or "9:00-13:00" or "9:00-13:00/18:00-翌2:00".
QByteArray availabilityCsv(const QList<Availability>& people);
struct AvailabilityImport {
  QList<Availability> people;
  QStringList errors;  // "N行目: …"; nothing is taken when there is one
};
AvailabilityImport importAvailabilityCsv(const QByteArray& bytes);

// A line of the availability window's list: a name of the three rosters,
// or one that has left them and keeps its pattern.
struct PersonEntry {
  QString name;
  QList<int> stores;  // the rosters it is on, 1..3; empty when none
  bool hasPattern = false;
  // "山田太郎　１・３", "● " in front with a pattern, "（名簿にありません）"
  // behind when on no roster.
  QString text() const;
};
// Every name of the rosters (store order, then roster order), each person
// once, then the patterns of people on no roster.
QList<PersonEntry> personEntries(const std::array<QStringList, 3>& rosters,
                                 const QList<Availability>& people);

}  // namespace narabe
