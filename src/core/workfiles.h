#pragma once

#include "core/linerecord.h"
#include "core/notice.h"
#include "core/schedule.h"

#include <QString>

#include <optional>

namespace narabe {

// The working files that mirror the week of the store being edited.
inline constexpr const char* kDayFile = "day.dat";
inline constexpr const char* kYobimemFile = "yobimem.dat";
inline constexpr const char* kTimeFile = "time.dat";
inline constexpr const char* kTeabuaFile = "teabua.dat";

// The week shown when day.dat is missing or damaged: Sunday 30 December 2001.
QDate defaultSunDay();

QString dataFilePath(const QString& dataDir, const char* fileName);

// Start-up readers. Each tells its messages through notify and never stops
// the start-up; missing and short files fall back to the documented defaults.
void loadDayFile(const QString& dataDir, StoreWeek& week, const Notify& notify);
void loadYobimemFile(const QString& dataDir, StoreWeek& week, const Notify& notify);
void loadTimeFile(const QString& dataDir, StoreWeek& week, const Notify& notify);
void loadTeabuaFile(const QString& dataDir, StoreWeek& week, const Notify& notify);

// The time values after the start-up's range corrections.
void correctTimes(SlotArray& times);

LineWriter dayRecord(const QDate& sunDay);
LineWriter yobimemRecord(const StoreWeek& week);
LineWriter timeRecord(const SlotArray& times);
LineWriter teabuaRecord(const StoreWeek& week);

// Writers: nullopt on success, else the message to show.
std::optional<Notice> saveDayFile(const QString& dataDir, const StoreWeek& week);
std::optional<Notice> saveYobimemFile(const QString& dataDir, const StoreWeek& week);
std::optional<Notice> saveTimeFile(const QString& dataDir, const StoreWeek& week);
std::optional<Notice> saveTeabuaFile(const QString& dataDir, const StoreWeek& week);

}  // namespace narabe
