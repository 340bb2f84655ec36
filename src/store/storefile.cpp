#include "store/storefile.h"

#include "core/atomicfile.h"
#include "core/dates.h"
#include "core/workfiles.h"
#include "members/memberfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace narabe {

namespace {

// Reads items by position, noting anything missing or unreadable.
class Items {
 public:
  explicit Items(const QStringList& items) : items_(items) {}

  QString text(qsizetype i) {
    if (i < 0 || i >= items_.size()) {
      damaged_ = true;
      return {};
    }
    return items_[i];
  }
  double number(qsizetype i) {
    const QString t = text(i);
    if (const auto plain = plainNumber(t)) return *plain;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (ok && std::isfinite(v)) return v;
    if (i < items_.size()) damaged_ = true;
    return leadingNumber(t);
  }
  bool damaged() const { return damaged_; }

 private:
  const QStringList& items_;
  bool damaged_ = false;
};

}  // namespace

QString storeFilePath(const QString& dataDir, int k) {
  return QDir(dataDir).filePath(QStringLiteral("ten%1.dat").arg(k));
}

LineWriter storeFileRecord(const Store& store) {
  LineWriter out;
  writeMemLines(out, store.roster);
  writeJyohoLines(out, store.roster);
  out.integer(store.week.sun_day.year());
  out.integer(store.week.sun_day.month());
  out.integer(store.week.sun_day.day());
  for (const QString& name : store.week.f_mem_set()) out.string(name);
  for (float t : store.week.f_hairetsu()) out.single(t);
  writeOptionBlock(out, store.options);
  for (float v : store.week.f_teate_set()) out.single(v);
  for (float v : store.week.f_buai_set()) out.single(v);
  return out;
}

std::optional<Notice> saveStoreFile(const QString& path, const Store& store) {
  return saveLineFile(path, storeFileRecord(store));
}

QStringList readStoreItems(const QByteArray& bytes) {
  LineReader in(bytes);
  QStringList items;
  while (!in.atEnd()) {
    QString item = in.readString();
    if (items.size() < kStoreItemLimit)
      items.append(std::move(item));
    else
      items.back() = std::move(item);
  }
  return items;
}

std::optional<Store> readStoreFile(const QString& path) {
  const FileRead file = readDataFile(path);
  Store store;
  if (file.state != FileRead::State::Ok || !storeFromItems(readStoreItems(file.bytes), store))
    return std::nullopt;
  return store;
}

bool storeFromItems(const QStringList& list, Store& store) {
  Items items(list);
  bool sound = true;
  MemberRoster& roster = store.roster;
  const long long n = roundHalfEven(items.number(0));
  // The layout depends on n; a count the roster cannot hold is damage, and
  // the roster keeps at least one and at most 30 members.
  if (n < 1 || n > kMaxMembers) sound = false;
  roster.mem_count = static_cast<int>(std::clamp<long long>(n, 1, kMaxMembers));
  const qsizetype count = std::clamp<long long>(n, 0, 4 * kStoreItemLimit);
  for (qsizetype i = 0; i < count && i < kMaxMembers; ++i) roster.mem[i] = items.text(1 + i);

  roster.gai_time = correctGaiTime(toSingle(items.number(count + 1)));
  roster.gai_mashi = correctGaiMashi(toSingle(items.number(count + 2)));
  roster.asa_st = correctAsaSt(toSingle(items.number(count + 3)));
  roster.asa_ed = correctAsaEd(toSingle(items.number(count + 4)));
  correctAsaBand(roster.asa_st, roster.asa_ed);
  roster.yoru_st = correctYoruSt(toSingle(items.number(count + 5)));
  roster.yoru_ed = correctYoruEd(toSingle(items.number(count + 6)));
  correctYoruBand(roster.yoru_st, roster.yoru_ed);
  for (qsizetype i = 0; i < count && i < kMaxMembers; ++i)
    roster.jyoho[i] = items.text(count + 8 + i);

  const qsizetype base = 2 * count;
  StoreWeek& week = store.week;
  week.sun_day =
      dateSerial(roundHalfEven(items.number(base + 8)), roundHalfEven(items.number(base + 9)),
                 roundHalfEven(items.number(base + 10)))
          .value_or(defaultSunDay());
  NameArray names;
  for (int i = 0; i < kSlots; ++i) names[i] = items.text(base + 11 + i);
  week.gyaku_mem_set(names);
  SlotArray times{};
  for (int k = 0; k < kTimes; ++k) times[k] = toSingle(items.number(base + 123 + k));
  week.gyaku_hairetsu(times);

  QStringList optionValues;
  for (int i = 0; i < 19; ++i) {
    const qsizetype at = base + 1019 + i;
    const bool isOperand = i >= 11 && i <= 16;
    if (isOperand)
      optionValues.append(items.text(at));
    else
      optionValues.append(QString::number(items.number(at), 'g', 15));
  }
  store.options = optionSetFromValues(optionValues);

  AmountArray teate{};
  AmountArray buai{};
  for (int i = 0; i < kSlots; ++i) {
    teate[i] = toSingle(items.number(base + 1044 + i));
    buai[i] = toSingle(items.number(base + 1156 + i));
  }
  week.f_teate_g_set(teate);
  week.f_buai_g_set(buai);
  return sound && !items.damaged();
}

Store newStoreLike(const Store& current) {
  Store store;
  store.week.sun_day = current.week.sun_day;
  store.options = current.options;
  store.roster = MemberRoster::cleared();
  return store;
}

QString switchMarkerPath(const QString& dataDir, int k) {
  return QDir(dataDir).filePath(QStringLiteral("kirikae%1.dat").arg(k));
}

QString namingMarkerPath(const QString& dataDir) {
  return QDir(dataDir).filePath(QStringLiteral("kirikae.dat"));
}

QStringList switchMarkerPaths(const QString& dataDir) {
  QStringList paths;
  for (int k = 1; k <= kStoreCount; ++k) paths.append(switchMarkerPath(dataDir, k));
  paths.append(namingMarkerPath(dataDir));
  return paths;
}

int interruptedSwitch(const QString& dataDir) {
  for (int k = 1; k <= kStoreCount; ++k)
    if (probeDataFile(switchMarkerPath(dataDir, k)).state == FileRead::State::Ok) return k;
  const auto bytes = readFileBytes(namingMarkerPath(dataDir));
  if (!bytes) return 0;
  LineReader in(*bytes);
  const QString name = in.readString();
  // Only the three store files are ever named; nothing else is followed.
  for (int k = 1; k <= kStoreCount; ++k)
    if (name == QStringLiteral("ten%1.dat").arg(k)) return k;
  return 0;
}

void removeSwitchMarker(const QString& dataDir) {
  for (const QString& path : switchMarkerPaths(dataDir))
    if (QFile::remove(path)) announceWriteStep(path, WriteStep::Removed);
}

std::optional<Notice> writeSwitchMarker(const QString& dataDir, int k) {
  // An empty file needs no data sync; its name says which store it is for.
  // Another store's marker turns into this one in one step, so that there
  // is never a moment without a marker, nor one with two.
  QString other;
  for (int i = 1; i <= kStoreCount; ++i)
    if (i != k && QFile::exists(switchMarkerPath(dataDir, i))) other = switchMarkerPath(dataDir, i);
  return placeEmptyFile(switchMarkerPath(dataDir, k), other);
}

QString workingMarkerPath(const QString& dataDir, int k) {
  return QDir(dataDir).filePath(QStringLiteral("genzai%1.dat").arg(k));
}

int workingStore(const QString& dataDir) {
  for (int k = 2; k <= kStoreCount; ++k)
    if (probeDataFile(workingMarkerPath(dataDir, k)).state == FileRead::State::Ok) return k;
  return 1;
}

std::optional<Notice> markWorkingStore(const QString& dataDir, int k) {
  if (k != 1 && !QFile::exists(workingMarkerPath(dataDir, k))) {
    // The other store's marker turns into this one in one step.
    QString other;
    for (int i = 2; i <= kStoreCount; ++i)
      if (i != k && QFile::exists(workingMarkerPath(dataDir, i)))
        other = workingMarkerPath(dataDir, i);
    if (auto failure = placeEmptyFile(workingMarkerPath(dataDir, k), other)) return failure;
  }
  for (int i = 2; i <= kStoreCount; ++i)
    if (i != k)
      if (auto failure = removeFileDurably(workingMarkerPath(dataDir, i))) return failure;
  return std::nullopt;
}

QList<Notice> rebuildWorkingSet(const QString& dataDir, int k, const Store& store) {
  if (auto failure = writeSwitchMarker(dataDir, k)) return {*failure};
  // All seven files are written and synced before the first is renamed;
  // those the two stores share (often the week and the options) stay.
  QList<FileContent> files;
  for (const WorkingFile& f : workingFiles(store))
    files.append(FileContent{QDir(dataDir).filePath(f.name), f.bytes});
  if (auto failure = writeFilesAtomically(files, SameBytes::Keep)) return {*failure};
  if (auto failure = markWorkingStore(dataDir, k)) return {*failure};
  removeSwitchMarker(dataDir);
  return {};
}

StoreSwitch switchStore(const QString& dataDir, int current, int k, Store& store) {
  StoreSwitch result;
  // A store left unchanged since it was last filed keeps its file.
  const FileContent filed{storeFilePath(dataDir, current), storeFileRecord(store).encoded()};
  if (auto failure = writeFilesAtomically({filed}, SameBytes::Keep)) {
    result.messages.append(*failure);
    return result;
  }
  const QString path = storeFilePath(dataDir, k);
  const FileRead file = readDataFile(path);
  Store next = store;
  switch (file.state) {
    case FileRead::State::Unreadable:
      result.fatal = unreadableNotice(path, file.reason);
      return result;
    case FileRead::State::TooLarge:
      // Not one of ours, or damaged: the current store stays current, and
      // nothing is ever filed over a file that could not be read whole.
      result.messages.append(cannotReadNotice(path, readFailureReason(file)));
      return result;
    case FileRead::State::Missing:
      // The new store gets its file first, so that the marker below always
      // names a complete store file.
      next = newStoreLike(store);
      if (auto failure = saveStoreFile(path, next)) {
        result.messages.append(*failure);
        return result;
      }
      break;
    default:
      if (!storeFromItems(readStoreItems(file.bytes), next))
        result.messages.append(caution(shortFileText()));
      break;
  }
  const QList<Notice> failures = rebuildWorkingSet(dataDir, k, next);
  if (!failures.isEmpty()) {
    result.messages += failures;
    // Memory keeps the store that was current. Its file is complete, so the
    // marker now names it while its working files are put back.
    rebuildWorkingSet(dataDir, current, store);
    return result;
  }
  store = std::move(next);
  result.switched = true;
  return result;
}

}  // namespace narabe
