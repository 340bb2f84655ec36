#pragma once

#include "core/printlines.h"
#include "core/schedule.h"
#include "members/roster.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace narabe {

// The fields of one pay record as the registration window edits them.
struct PayParts {
  WageType type = WageType::Hourly;
  QString base;
  QString overtime;
  QString early;
  QString late;
  friend bool operator==(const PayParts&, const PayParts&) = default;
};

// The registration window's own copy of the pay records (List2) with their
// fields taken apart. The roster's records follow it when the window closes.
struct PayWorkCopy {
  QStringList records;  // one per member, in roster order
  std::array<PayParts, kMaxMembers> parts{};

  // Takes every record apart; entries beyond the last member are cleared.
  void takeApart();
};

inline constexpr int kMembersPerPage = 10;

// The page of the member at index i: 0 for 0..9, 1 for 10..19, 2 from 20.
int pageOfMember(int index);
// " 1～10人目", "11～20人目", "21～30人目".
QString pageLabel(int page);
// Members shown on a page: 10, or fewer on the last page.
int membersOnPage(int page, int memberCount);

// The member list and pay records of the registration window, with the name
// operations. Each operation that can be refused has a check returning the
// message to show; the operation itself assumes the check passed.
class MemberRegistration {
 public:
  explicit MemberRegistration(const MemberRoster& roster);

  const QStringList& names() const { return names_; }  // List1
  PayWorkCopy& work() { return work_; }
  const PayWorkCopy& work() const { return work_; }
  int hyoji = 0;         // 表示: the page of ten on display
  int update_error = 0;  // 1 when the last 更新 was refused

  // A typed name as it is stored: surrounding blanks removed, full-width.
  static QString storedName(const QString& typed);

  std::optional<QString> registerRefusal(const QString& name) const;
  void registerName(const QString& name);

  std::optional<QString> selectRefusal(int selected) const;

  std::optional<QString> renameRefusal(int selected, const QString& name) const;
  // Returns the old name.
  QString rename(int selected, const QString& name);

  std::optional<QString> deleteRefusal(int selected) const;
  void remove(int selected);

  std::optional<QString> moveRefusal(int selected) const;
  void moveToTop(int selected);

  // The page buttons: a message with 10 or fewer members.
  std::optional<QString> pageRefusal(bool next) const;
  int pageAfter(bool next) const;

  // mem_count and mem1 .. memN from the list.
  void copyNamesTo(MemberRoster& roster) const;
  // The roster as jyoho.dat is written from the window: its settings with the
  // window's records.
  MemberRoster withWorkRecords(const MemberRoster& roster) const;

 private:
  // The last member (other than `except`) whose first four characters are
  // those of name; checked only with two or more members.
  std::optional<QString> clash(const QString& name, int except) const;

  QStringList names_;
  PayWorkCopy work_;
};

// The closing check: the first mem_count records go into the roster; true
// when one of them is too short to hold its terms.
bool takeOverRecords(const PayWorkCopy& work, MemberRoster& roster);
QString closingQuestion();
QString closingWarning();

// Rename and delete carried into the week: exact names only. Returns the
// number of slots changed. A deleted name's slots lose their four intervals;
// their allowance and sales stay.
int renameInWeek(StoreWeek& week, const QString& oldName, const QString& newName);
int removeFromWeek(StoreWeek& week, const QString& name);

// The lines of the personal information printout, each with its font.
QList<PrintLine> personalInfoLines(const QStringList& records);

}  // namespace narabe
