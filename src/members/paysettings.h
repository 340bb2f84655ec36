#pragma once

#include "members/registration.h"
#include "members/roster.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace narabe {

// The shared settings as the registration window's controls hold them.
struct BandControls {
  QString text9;  // gai_time as typed
  QString text8;  // gai_mashi as typed
  // Combo2(0) .. Combo2(7) list indices, -1 without a selection: early start
  // hour, early end hour, early start and end minutes, late start hour, late
  // end hour, late start and end minutes.
  std::array<int, 8> combo2{};
  friend bool operator==(const BandControls&, const BandControls&) = default;
};

// The items of the band lists: Combo2(0)/(1) "　００".."　１２", Combo2(4)
// "　１６".."　０６", Combo2(5) "　１８".."　１０", the minutes "００".."４５".
QStringList earlyHourItems();
QStringList lateStartHourItems();
QStringList lateEndHourItems();
QStringList minuteItems();

// A number as the window writes it back into a box: 8, 1.25, 4.5.
QString shownNumber(double v);

// The controls showing the roster's settings.
BandControls showSettings(const MemberRoster& roster);

// gai_settei: checks the controls and takes the settings into the roster,
// writing back into the controls what they now show. Returns the result code
// 0 .. 6.
int gai_settei(BandControls& controls, MemberRoster& roster);
// The message of a result code; empty for 0.
QString bandMessage(int code);

// One row of the pay grid as its controls hold it.
struct PayRow {
  int type = 0;      // Combo1 selection: the WageType code
  QString base;      // Text3
  QString overtime;  // Text4
  QString early;     // Text5
  QString late;      // Text6
  friend bool operator==(const PayRow&, const PayRow&) = default;
};

enum class PayField { Base, Overtime, Early, Late };

struct PayFailure {
  int row = 0;
  PayField field = PayField::Base;
  QString message;
};

// One pass of the row update over the rows of page `page`: each row's type
// and amounts go into the work copy and are written back into the row.
// Without force the pass stops at the first invalid field; with force every
// invalid field gets its default.
std::optional<PayFailure> payPass(std::vector<PayRow>& rows, int page, PayWorkCopy& work,
                                  const MemberRoster& roster, int warikin, bool force);

// Rebuilds the records of the page's members from their parts and names.
void rebuildPageRecords(PayWorkCopy& work, const QStringList& names, int page);

// Shown after forced defaults went in.
QString forcedDefaultsMessage();

}  // namespace narabe
