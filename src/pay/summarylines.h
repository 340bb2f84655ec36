#pragma once

#include "pay/paycalc.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace narabe {

// N(k): the last k digits of v, zero-filled; k is held to 1..7.
QString keta_awase(double v, int k);
// H(k): N(k) whole hours and ":00" .. ":45".
QString hoursText(float hours, int k);
// "03/07(日)　".
QString dateLabel(const QDate& date);
// The first six characters of a name, filled with "・".
QString nameField(const QString& name);
// "　HH:MM～HH:MM": an input as clock times from the day start hour.
QString inputText(const CutInput& input, float s_time);

// The headings of the two lists in each mode.
QString summaryHeading(bool perMember);
QString detailHeading(bool perMember);

// The summary list (List1) in the weekday or the per-member mode.
QStringList weekdaySummaryLines(const PayResult& pay, const StoreWeek& week);
QStringList memberSummaryLines(const PayResult& pay, const MemberRoster& roster);

// The detail list (List2) in the weekday or the per-member mode.
QStringList weekdayDetailLines(const PayResult& pay, const StoreWeek& week,
                               const OptionSet& options);
QStringList memberDetailLines(const PayResult& pay, const StoreWeek& week,
                              const MemberRoster& roster, const OptionSet& options);

}  // namespace narabe
