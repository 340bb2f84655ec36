/*
 * Converts between the main program's plan request and result and the planner process's byte and
 * line formats. requestBytes and readRequest share one QDataStream layout at Qt_6_0: a magic text,
 * the request's numbers, each store as a presence flag plus its store-file encoding, then
 * availability and the three demands in their own byte formats. The planner's output is text
 * lines: a progress line with seconds and unmet quarters, and one result line carrying a base64
 * QDataStream. readPlannerLine parses either kind. Each writer and its reader must keep the same
 * field order, because nothing marks the fields.
 */
#include "autoplan/planexchange.h"

#include "store/storefile.h"

#include <QDataStream>
#include <QIODevice>

namespace narabe {

namespace {

// Written first. readRequest rejects any other value.
constexpr char kMagic[] = "narabe plan 1";

// A span is two qint32 values, start then end.
QDataStream& operator<<(QDataStream& out, const planner::Span& s) {
  return out << qint32(s.start) << qint32(s.end);
}
QDataStream& operator>>(QDataStream& in, planner::Span& s) {
  qint32 a = 0, b = 0;
  in >> a >> b;
  s = {a, b};
  return in;
}

}  // namespace

// The order is magic, current, week limit, ticked, seconds, then three store entries, availability
// and three demands. An absent store still writes a flag and empty bytes, so the count stays
// three.
QByteArray requestBytes(const PlanRequest& r) {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out.setVersion(QDataStream::Qt_6_0);
  out << QByteArray(kMagic) << qint32(r.data.current) << qint32(r.data.weekLimitHours) << r.ticked
      << r.seconds;
  for (const std::optional<Store>& s : r.data.stores) {
    out << bool(s);
    out << (s ? storeFileRecord(*s).encoded() : QByteArray());
  }
  out << availabilityBytes(r.data.availability);
  for (const Demand& d : r.data.demand) out << demandBytes(d);
  return bytes;
}

// Returns nullopt if any store, availability or demand part is damaged, if the stream runs short,
// or if current falls outside 1 to 3. That range check matters because planSetup indexes stores by
// current − 1.
std::optional<PlanRequest> readRequest(const QByteArray& bytes) {
  QDataStream in(bytes);
  in.setVersion(QDataStream::Qt_6_0);
  QByteArray magic;
  qint32 current = 0, limit = 0;
  PlanRequest r;
  in >> magic >> current >> limit >> r.ticked >> r.seconds;
  if (magic != kMagic) return std::nullopt;
  r.data.current = current;
  r.data.weekLimitHours = limit;
  for (std::optional<Store>& s : r.data.stores) {
    bool has = false;
    QByteArray file;
    in >> has >> file;
    if (!has) continue;
    Store store;
    if (!storeFromItems(readStoreItems(file), store)) return std::nullopt;
    s = store;
  }
  QByteArray availability;
  in >> availability;
  const AvailabilityFile people = readAvailability(availability);
  if (people.damaged) return std::nullopt;
  r.data.availability = people.people;
  for (Demand& d : r.data.demand) {
    QByteArray demand;
    in >> demand;
    const DemandFile read = readDemand(demand);
    if (read.damaged) return std::nullopt;
    d = read.demand;
  }
  if (in.status() != QDataStream::Ok || r.data.current < 1 || r.data.current > 3)
    return std::nullopt;
  return r;
}

// No unmet count is written as −1. readPlannerLine turns any negative value back into none.
QByteArray progressLine(const planner::Progress& p) {
  return "progress " + QByteArray::number(p.seconds, 'f', 2) + ' ' +
         QByteArray::number(p.unmetQuarters ? *p.unmetQuarters : -1) + '\n';
}

// The unmet grid is written with no count, so the reader must use the same array dimensions.
QByteArray resultLine(const planner::Result& r) {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out.setVersion(QDataStream::Qt_6_0);
  out << qint32(r.status) << r.failure << qint32(r.shifts.size());
  for (const planner::Shift& s : r.shifts) {
    out << qint32(s.person) << qint32(s.store) << qint32(s.day) << qint32(s.pieces.size());
    for (const planner::Span& piece : s.pieces) out << piece;
  }
  for (const auto& store : r.unmet)
    for (const auto& day : store)
      for (int u : day) out << qint32(u);
  out << qint64(r.unmetQuarters) << qint32(r.belowMinimum.size());
  for (const auto& [person, minutes] : r.belowMinimum) out << qint32(person) << qint32(minutes);
  out << r.cost << r.costByStore[0] << r.costByStore[1] << r.costByStore[2] << r.optimal
      << r.gapPercent << r.seconds << qint32(r.columns);
  return "result " + bytes.toBase64() + '\n';
}

// Lines that start with neither prefix give an empty PlannerLine.
PlannerLine readPlannerLine(const QByteArray& line) {
  PlannerLine read;
  const QByteArray text = line.trimmed();
  if (text.startsWith("progress ")) {
    const QList<QByteArray> parts = text.split(' ');
    if (parts.size() != 3) return read;
    planner::Progress p;
    p.seconds = parts[1].toDouble();
    const long long unmet = parts[2].toLongLong();
    if (unmet >= 0) p.unmetQuarters = unmet;
    read.progress = p;
  } else if (text.startsWith("result ")) {
    // mid(7) drops the "result " prefix before decoding.
    QDataStream in(QByteArray::fromBase64(text.mid(7)));
    in.setVersion(QDataStream::Qt_6_0);
    planner::Result r;
    qint32 status = 0, count = 0;
    in >> status >> r.failure >> count;
    // Status must be 0 to 2. The shift and below-minimum counts are capped at 100000 so a bad line
    // cannot demand huge allocations.
    if (status < 0 || status > 2 || count < 0 || count > 100000) return read;
    r.status = static_cast<planner::Result::Status>(status);
    for (qint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
      qint32 person = 0, store = 0, day = 0, pieces = 0;
      in >> person >> store >> day >> pieces;
      // More than four pieces, or a negative count, rejects the line.
      if (pieces < 0 || pieces > 4) return read;
      planner::Shift s{person, store, day, {}};
      for (qint32 j = 0; j < pieces; ++j) {
        planner::Span piece;
        in >> piece;
        s.pieces.append(piece);
      }
      r.shifts.append(s);
    }
    for (auto& store : r.unmet)
      for (auto& day : store)
        for (int& u : day) {
          qint32 v = 0;
          in >> v;
          u = v;
        }
    qint64 unmet = 0;
    qint32 below = 0;
    in >> unmet >> below;
    r.unmetQuarters = unmet;
    if (below < 0 || below > 100000) return read;
    for (qint32 i = 0; i < below; ++i) {
      qint32 person = 0, minutes = 0;
      in >> person >> minutes;
      r.belowMinimum.append({person, minutes});
    }
    qint32 columns = 0;
    in >> r.cost >> r.costByStore[0] >> r.costByStore[1] >> r.costByStore[2] >> r.optimal >>
        r.gapPercent >> r.seconds >> columns;
    r.columns = columns;
    // The result is kept only if the whole stream read cleanly. Otherwise the line gives nothing.
    if (in.status() == QDataStream::Ok) read.result = r;
  }
  return read;
}

}  // namespace narabe
