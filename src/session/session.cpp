#include "session/session.h"

#include "core/atomicfile.h"
#include "core/paths.h"
#include "core/workfiles.h"
#include "options/optionset.h"

#include <QDir>

namespace narabe {

namespace {

QString u8(const char* s) {
  return QString::fromUtf8(s);
}

}  // namespace

Session::Session(QString programFolder, QObject* parent)
    : QObject(parent),
      programFolder_(std::move(programFolder)),
      dataDir_(dataDirOf(programFolder_)) {}

QString Session::filesDir() const {
  return filesDirOf(programFolder_);
}

QString Session::storeCaption() const {
  return u8("店舗") + QChar(char16_t(0xFF10 + current_));
}

StartupLoad Session::load(const Notify& notify) {
  const StartupLoad loaded = loadWorkingStore(dataDir_, store_, notify, true);
  if (loaded.fatal) return loaded;
  // Temporary files of writes that a kill interrupted are of no use.
  removeStrayTemporaries(filesDir());
  current_ = loaded.recoveredStore ? loaded.recoveredStore : 1;
  view_.scr_no = 0;
  view_.dbclic = {0, 0, 0};
  return loaded;
}

void Session::record(const UndoState& before, const QString& label) {
  if (!before.everyStore() && sameState(before.store, store_)) return;
  historyOf(current_).record(before, label);
}

QList<Notice> Session::apply(const QString& label, unsigned what, const Edit& change) {
  QList<Notice> failures;
  {
    Command command(*this, label, what);
    failures = change(store_);
  }
  return failures;
}

Session::Command::Command(Session& session, QString label, unsigned what)
    : session_(session), before_(session.store_), label_(std::move(label)), what_(what) {}

Session::Command::~Command() {
  session_.record(before_, label_);
  emit session_.changed(what_);
}

void Session::showDay(int d) {
  view_.scr_no = d;
  emit changed(View);
}

namespace {

QList<Notice> failuresOf(const std::optional<Notice>& failure) {
  return failure ? QList<Notice>{*failure} : QList<Notice>();
}

}  // namespace

QList<Notice> Session::setName(SlotRef slot, const QString& name) {
  return apply(u8("メンバー選択"), Names, [&](Store& s) {
    s.week.setName(slot, name);
    return failuresOf(saveYobimemFile(dataDir_, s.week));
  });
}

QList<Notice> Session::setAmounts(SlotRef slot, float teate, float buai) {
  return apply(u8("手当・売上"), Allowances, [&](Store& s) {
    s.week.setTeate(slot, teate);
    s.week.setBuai(slot, buai);
    return failuresOf(saveTeabuaFile(dataDir_, s.week));
  });
}

QList<Notice> Session::copySlot(SlotRef from, SlotRef to) {
  view_.scr_no = to.day;
  return apply(u8("個別コピー"), kWeek | View, [&](Store& s) {
    narabe::copySlot(s.week, from, to);
    return writeWorkFiles(dataDir_, s, kCopyFiles);
  });
}

QList<Notice> Session::copyWeekday(int from, int to) {
  view_.scr_no = to;
  return apply(u8("曜日毎コピー"), kWeek | View, [&](Store& s) {
    narabe::copyWeekday(s.week, from, to);
    return writeWorkFiles(dataDir_, s, kCopyFiles);
  });
}

QList<Notice> Session::clear(Clear kind, int day) {
  static const char* const names[5] = {"全部クリア", "曜日毎クリア", "勤務データ全クリア",
                                       "シフト勤務表全クリア", "メンバー登録情報全クリア"};
  if (kind == Clear::All) view_.scr_no = 0;
  if (kind == Clear::Weekday) view_.scr_no = day;
  const unsigned what = kind == Clear::Members ? unsigned(Roster) : kWeek | Roster | View;
  return apply(u8(names[static_cast<int>(kind)]), what, [&](Store& s) {
    clearStore(s, kind, day);
    return writeWorkFiles(dataDir_, s, clearFiles(kind));
  });
}

QList<Notice> Session::setOptions(const OptionSet& options) {
  return apply(u8("オプションの設定"), Options, [&](Store& s) {
    s.options = options;
    return failuresOf(saveOptFile(dataDir_, s.options));
  });
}

QList<Notice> Session::setSunDay(const QDate& sunDay) {
  QList<Notice> failures;
  {
    Command command(*this, u8("日付設定"), Dates | View);
    store_.week.sun_day = sunDay;
    view_.scr_no = 0;
    if (auto failure = saveDayFile(dataDir_, store_.week)) failures.append(*failure);
  }
  return failures;
}

StoreSwitch Session::selectStore(int k) {
  StoreSwitch result;
  if (k == current_) {
    // The same store: its file and its working files are brought up to
    // date (a write that failed earlier is made again); its history stays.
    QList<FileContent> files{{storeFilePath(dataDir_, k), storeFileRecord(store_).encoded()}};
    for (const WorkingFile& f : workingFiles(store_))
      files.append(FileContent{QDir(dataDir_).filePath(f.name), f.bytes});
    if (auto failure = writeFilesAtomically(files, SameBytes::Keep)) {
      result.messages.append(*failure);
      return result;
    }
    result.switched = true;
  } else {
    result = switchStore(dataDir_, current_, k, store_);
    if (result.fatal || !result.switched) return result;
    current_ = k;
  }
  view_.scr_no = 0;
  emit changed(kEverything | View);
  return result;
}

UndoState Session::everyStoreState() const {
  UndoState state(store_);
  state.current = current_;
  for (int k = 1; k <= kStoreCount; ++k) {
    const FileRead file = readDataFile(storeFilePath(dataDir_, k));
    if (file.state == FileRead::State::Ok)
      state.storeFiles[static_cast<size_t>(k - 1)] = file.bytes;
  }
  return state;
}

QList<Notice> Session::openSchedule(const QString& mainPath, const ContentCheck& check) {
  // Every store file is on the disk as the menu's selection left it.
  const UndoState before = everyStoreState();
  OpenedSchedule opened = narabe::openSchedule(dataDir_, mainPath, check);
  if (opened.failure) return {*opened.failure};
  store_ = std::move(opened.store);
  current_ = 1;
  view_.scr_no = 0;
  historyOf(1).record(before, u8("ファイルを開く"));
  emit changed(kEverything | View);
  return {};
}

std::optional<Notice> Session::saveSchedule(const QString& mainPath) {
  return narabe::saveSchedule(dataDir_, mainPath);
}

std::optional<Notice> Session::restore(const UndoState& state) {
  if (!state.everyStore()) {
    QList<FileContent> files;
    for (const WorkingFile& f : changedWorkingFiles(store_, state.store))
      files.append(FileContent{QDir(dataDir_).filePath(f.name), f.bytes});
    if (auto failure = writeFilesAtomically(files)) return failure;
    store_ = state.store;
    return std::nullopt;
  }
  // Every store file, the working set and its marker, as one group.
  FileGroup group;
  for (int k = 1; k <= kStoreCount; ++k) {
    const auto& bytes = state.storeFiles[static_cast<size_t>(k - 1)];
    if (bytes)
      group.files.append(FileContent{storeFilePath(dataDir_, k), *bytes});
    else if (QFile::exists(storeFilePath(dataDir_, k)))
      group.removals.append(storeFilePath(dataDir_, k));
  }
  for (const WorkingFile& f : workingFiles(state.store))
    group.files.append(FileContent{QDir(dataDir_).filePath(f.name), f.bytes});
  for (int k = 2; k <= kStoreCount; ++k) {
    if (k == state.current)
      group.files.append(FileContent{workingMarkerPath(dataDir_, k), QByteArray()});
    else if (QFile::exists(workingMarkerPath(dataDir_, k)))
      group.removals.append(workingMarkerPath(dataDir_, k));
  }
  if (auto failure = writeFileGroup(dataDir_, group, SameBytes::Keep)) return failure;
  store_ = state.store;
  current_ = state.current;
  return std::nullopt;
}

QList<Notice> Session::move(bool back) {
  const std::optional<UndoState> target = back ? history().peekUndo() : history().peekRedo();
  if (!target) return {};
  const UndoState now = target->everyStore() ? everyStoreState() : UndoState(store_);
  const int from = current_;
  if (auto failure = restore(*target)) return {*failure};
  // The way back goes into the history of the store now current.
  const std::optional<History::Step> step =
      back ? historyOf(from).takeUndo() : historyOf(from).takeRedo();
  if (back)
    historyOf(current_).pushRedo(History::Step{now, step->label});
  else
    historyOf(current_).pushUndo(History::Step{now, step->label});
  if (target->everyStore()) view_.scr_no = 0;
  emit changed(kEverything | View);
  return {};
}

QList<Notice> Session::undo() {
  return move(true);
}

QList<Notice> Session::redo() {
  return move(false);
}

}  // namespace narabe
