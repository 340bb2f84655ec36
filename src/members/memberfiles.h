#pragma once

#include "core/linerecord.h"
#include "core/notice.h"
#include "members/roster.h"

#include <optional>

namespace narabe {

inline constexpr const char* kMemFile = "mem.dat";
inline constexpr const char* kJyohoFile = "jyoho.dat";

// The start-up load of mem.dat and jyoho.dat with its fallbacks and range
// corrections; messages go through notify.
void loadMemberFiles(const QString& dataDir, MemberRoster& roster, const Notify& notify);

// mem.dat: mem_count, then the names. jyoho.dat: the six settings,
// mem_count, then the pay records. A store file holds both, in this order.
void writeMemLines(LineWriter& out, const MemberRoster& roster);
void writeJyohoLines(LineWriter& out, const MemberRoster& roster);

std::optional<Notice> mem_file(const QString& dataDir, const MemberRoster& roster);
std::optional<Notice> saveJyohoFile(const QString& dataDir, const MemberRoster& roster);

}  // namespace narabe
