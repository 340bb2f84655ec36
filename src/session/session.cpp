/*
 * Keeps the store being edited in memory, the current store's number, the view's day, the staffing
 * settings and one undo history per store. Single-store edits run inside a Command: the outermost
 * one snapshots the store, and its destructor records a step and emits changed with the flags of
 * every nested Command. Opening a schedule and applying a plan snapshot every store file and
 * record one step in all three histories. move restores a step to disk, then to memory, and files
 * the way back. A lock file keeps a second program out of the data folder.
 */
#include "session/session.h"

#include "core/atomicfile.h"
#include "core/paths.h"
#include "core/workfiles.h"
#include "options/optionset.h"
#include "rules/worktime.h"

#include <QDir>
#include <QLockFile>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace narabe {

// dataDir_ is computed from the member programFolder_, which already holds the moved path; this
// relies on programFolder_ being declared before dataDir_.
Session::Session(QString programFolder, QObject* parent)
    : QObject(parent),
      programFolder_(std::move(programFolder)),
      dataDir_(dataDirOf(programFolder_)) {}

QString Session::filesDir() const {
  return filesDirOf(programFolder_);
}

QString Session::storeCaption() const {
  // 0xFF10 is the full-width digit zero, so store 2 reads "店舗２".
  return u"店舗"_s + QChar(char16_t(0xFF10 + current_));
}

Session::~Session() = default;

QString Session::alreadyRunningText() {
  return u"ならべ太郎はすでに起動しています。"_s;
}

StartupLoad Session::load(const Notify& notify) {
  // One program owns a program folder: two would each file the working
  // files at their switches and closes, and the last to close would win.
  prepareDataFolder(dataDir_, notify, true);
  lock_ = std::make_unique<QLockFile>(lockFilePath(dataDir_));
  lock_->setStaleLockTime(0);  // only a lock whose process is gone is stale
  // A timeout of 0 makes tryLock return at once instead of waiting.
  if (!lock_->tryLock(0)) {
    // A folder the lock cannot be made in cannot be written either; the
    // load says what it can.
    const bool held = lock_->error() == QLockFile::LockFailedError;
    lock_.reset();
    if (held) {
      StartupLoad refused;
      refused.fatal = caution(alreadyRunningText());
      return refused;
    }
  }
  const StartupLoad loaded = loadWorkingStore(dataDir_, store_, notify, true);
  // A fatal load returns before temporaries are removed and before current_ or the settings
  // change.
  if (loaded.fatal) return loaded;
  // Temporary files of writes that a kill interrupted are of no use.
  removeStrayTemporaries(filesDir());
  // A recoveredStore of 0 means none was recovered, and store 1 becomes current.
  current_ = loaded.recoveredStore ? loaded.recoveredStore : 1;
  loadSettings(notify);
  view_.scr_no = 0;
  view_.dbclic = {0, 0, 0};
  return loaded;
}

void Session::record(const UndoState& before, const QString& label) {
  // No step is recorded for a single-store state with no setting files whose store equals the one
  // in memory.
  if (!before.everyStore() && before.settingFiles.empty() && sameState(before.store, store_))
    return;
  // A redo over every store would put back the other stores' files as they
  // were before this step: it no longer applies anywhere.
  for (int k = 1; k <= kStoreCount; ++k)
    if (historyOf(k).redoSpansStores()) historyOf(k).clearRedo();
  // The step goes only into the current store's history.
  historyOf(current_).record(before, label);
}

// The Command's scope closes before returning, so its destructor records the step and emits
// changed before the caller sees the failures. A failed save does not undo the change in memory.
QList<Notice> Session::apply(const QString& label, unsigned what, const Edit& change) {
  QList<Notice> failures;
  {
    Command command(*this, label, what);
    failures = change(store_);
  }
  return failures;
}

// Only the Command that raises commandDepth_ from 0 is outer. Nested ones just add their flags to
// pendingWhat_ and record nothing.
Session::Command::Command(Session& session, QString label, unsigned what)
    : session_(session),
      outer_(session.commandDepth_++ == 0),
      dayBefore_(session.view_.scr_no),
      label_(std::move(label)) {
  if (outer_) {
    // The outer Command alone snapshots the store and starts the flags afresh.
    before_ = session.store_;
    session_.pendingWhat_ = 0;
  }
  session_.pendingWhat_ |= what;
}

Session::Command::~Command() {
  --session_.commandDepth_;
  if (!outer_) return;
  const unsigned what = session_.pendingWhat_;
  // A changed store records a step and emits every gathered flag. A changed day alone emits only
  // View, and with neither nothing is emitted.
  if (!sameState(before_, session_.store_)) {
    session_.record(before_, label_);
    emit session_.changed(what);
  } else if (session_.view_.scr_no != dayBefore_) {
    emit session_.changed(View);
  }
}

void Session::showDay(int d) {
  // Moving the view records no step.
  view_.scr_no = d;
  emit changed(View);
}

void Session::setEditRow(Lane lane, int row) {
  // Sets the edit row of every day directly, with no Command: no step and no signal.
  for (int d = 0; d < kDays; ++d) store_.week.setRowNo(d, lane, row);
}

namespace {

QList<Notice> failuresOf(const std::optional<Notice>& failure) {
  return failure ? QList<Notice>{*failure} : QList<Notice>();
}

}  // namespace

QList<Notice> Session::setName(SlotRef slot, const QString& name) {
  return apply(u"メンバー選択"_s, Names, [&](Store& s) {
    s.week.setName(slot, name);
    return failuresOf(saveYobimemFile(dataDir_, s.week));
  });
}

QList<Notice> Session::setAmounts(SlotRef slot, float teate, float buai) {
  return apply(u"手当・売上"_s, Allowances, [&](Store& s) {
    s.week.setTeate(slot, teate);
    s.week.setBuai(slot, buai);
    return failuresOf(saveTeabuaFile(dataDir_, s.week));
  });
}

QList<Notice> Session::copySlot(SlotRef from, SlotRef to) {
  // The view moves to the target day before the Command starts, so the Command's remembered day is
  // already the new one.
  view_.scr_no = to.day;
  return apply(u"個別コピー"_s, kWeek | View, [&](Store& s) {
    narabe::copySlot(s.week, from, to);
    return writeWorkFiles(dataDir_, s, kCopyFiles);
  });
}

QList<Notice> Session::copyWeekday(int from, int to) {
  view_.scr_no = to;
  return apply(u"曜日毎コピー"_s, kWeek | View, [&](Store& s) {
    narabe::copyWeekday(s.week, from, to);
    return writeWorkFiles(dataDir_, s, kCopyFiles);
  });
}

QList<Notice> Session::clear(Clear kind, int day) {
  static const char* const names[5] = {"全部クリア", "曜日毎クリア", "勤務データ全クリア",
                                       "シフト勤務表全クリア", "メンバー登録情報全クリア"};
  // Only Clear::All and Clear::Weekday move the view; the other kinds leave it.
  if (kind == Clear::All) view_.scr_no = 0;
  if (kind == Clear::Weekday) view_.scr_no = day;
  // Clearing the members signals only Roster; every other kind also signals the week and the view.
  const unsigned what = kind == Clear::Members ? unsigned(Roster) : kWeek | Roster | View;
  // names has one entry for each of the five Clear values, in their order.
  return apply(QString::fromUtf8(names[static_cast<int>(kind)]), what, [&](Store& s) {
    clearStore(s, kind, day);
    return writeWorkFiles(dataDir_, s, clearFiles(kind));
  });
}

QList<Notice> Session::setOptions(const OptionSet& options) {
  return apply(u"オプションの設定"_s, Options, [&](Store& s) {
    s.options = options;
    return failuresOf(saveOptFile(dataDir_, s.options));
  });
}

QList<Notice> Session::setMembers(const QString& label, const MemberRoster& roster,
                                  const std::optional<StoreWeek>& week) {
  // The roster and week are applied to a copy, and the copy is compared with store_ to find the
  // working files that differ.
  Store next = store_;
  next.roster = roster;
  if (week) next.week = *week;
  const QList<WorkingFile> files = changedWorkingFiles(store_, next);
  // When no working file differs, nothing is written, recorded or signalled.
  if (files.isEmpty()) return {};
  QList<FileContent> group;
  for (const WorkingFile& f : files)
    group.append(FileContent{QDir(dataDir_).filePath(f.name), f.bytes});
  // Nothing moves in memory unless every file reached the disk.
  if (auto failure = writeFilesAtomically(group)) return {*failure};
  const bool weekChanged = week && !(store_.week == *week);
  // The Command is made only after the write succeeds, so it snapshots the old store and records
  // the step when it goes out of scope at return.
  Command command(*this, label, weekChanged ? Roster | Names | Times | View : Roster);
  store_ = std::move(next);
  // Names carried into the week: the view starts again on Sunday.
  if (weekChanged) view_.scr_no = 0;
  return {};
}

Session::MemberEdit Session::editMembers(const QString& label, const Registration& edit) {
  MemberEdit result;
  // The registration and the week are copies; store_ is untouched until setMembers.
  MemberRegistration reg(store_.roster);
  StoreWeek week = store_.week;
  // A refusal comes back as a warning with no write and no step.
  if (auto refusal = edit(reg, week)) {
    result.refusal = Notice{u"注意"_s, Icon::Warning, *refusal};
    return result;
  }
  result.page = reg.hyoji;
  result.failures = setMembers(label, reg.withWorkRecords(store_.roster), week);
  return result;
}

Session::MemberEdit Session::registerMember(const QString& typedName) {
  // The typed name is turned into its stored form once, before the registration checks it.
  const QString name = MemberRegistration::storedName(typedName);
  return editMembers(u"メンバー登録"_s, [&](MemberRegistration& reg, StoreWeek&) {
    auto refusal = reg.registerRefusal(name);
    if (!refusal) reg.registerName(name);
    return refusal;
  });
}

Session::MemberEdit Session::renameMember(int index, const QString& typedName, bool inWeek) {
  const QString name = MemberRegistration::storedName(typedName);
  return editMembers(u"メンバー名の変更"_s, [&](MemberRegistration& reg, StoreWeek& week) {
    auto refusal = reg.renameRefusal(index, name);
    if (refusal) return refusal;
    // rename hands back the old name so the week's slots can be renamed from it.
    const QString old = reg.rename(index, name);
    if (inWeek) renameInWeek(week, old, name);
    return refusal;
  });
}

Session::MemberEdit Session::removeMember(int index, bool inWeek) {
  return editMembers(u"メンバーの削除"_s, [&](MemberRegistration& reg, StoreWeek& week) {
    auto refusal = reg.deleteRefusal(index);
    if (refusal) return refusal;
    // The week is cleared first, because the index names the member only until remove runs.
    if (inWeek) removeFromWeek(week, reg.names()[index]);
    reg.remove(index);
    return refusal;
  });
}

Session::MemberEdit Session::moveMemberToTop(int index) {
  return editMembers(u"メンバーの移動"_s, [&](MemberRegistration& reg, StoreWeek&) {
    auto refusal = reg.moveRefusal(index);
    if (!refusal) reg.moveToTop(index);
    return refusal;
  });
}

QList<Notice> Session::setPayTerms(const QString& label, const MemberRoster& terms) {
  MemberRoster roster = terms;
  // The member count and names come from the current roster; only the other fields come from
  // terms.
  roster.mem_count = store_.roster.mem_count;
  roster.mem = store_.roster.mem;
  return setMembers(label, roster, std::nullopt);
}

Session::IntervalEntry Session::enterInterval(SlotRef slot, int frame,
                                              const FrameSelection& selection) {
  return storeInterval(u"時間入力"_s, slot, frame, selection);
}

Session::IntervalEntry Session::clearInterval(SlotRef slot, int frame) {
  return storeInterval(u"時間入力のクリア"_s, slot, frame, clearedFrame());
}

Session::IntervalEntry Session::storeInterval(const QString& label, SlotRef slot, int frame,
                                              const FrameSelection& selection) {
  IntervalEntry entry;
  entry.update = updateInterval(store_.week, slot, frame, selection, store_.options.s_time,
                                store_.options.tani);
  const IntervalUpdate& u = entry.update;
  // updateInterval works out the entry; without a stored interval nothing changes and no Command
  // is made.
  if (!u.stored) return entry;
  Command command(*this, label, Times);
  StoreWeek& week = store_.week;
  week.setInterval(u.stored->slot, u.stored->input, u.stored->start, u.stored->end);
  // When a carry was tried, the next day's edit row in the slot's lane follows this day's, and any
  // carried interval is written as well.
  if (u.carryTried) {
    const Lane lane = laneOf(slot.slot);
    week.setRowNo(slot.day + 1, lane, week.rowNo(slot.day, lane));
    if (u.carried)
      week.setInterval(u.carried->slot, u.carried->input, u.carried->start, u.carried->end);
  }
  // Only the time file is saved; a failure is reported and memory keeps the change.
  if (auto failure = saveTimeFile(dataDir_, week)) entry.failures.append(*failure);
  return entry;
}

std::optional<Notice> Session::setWeekLimit(int hours) {
  // The weekly limit goes straight to its file, with no step in any history.
  return saveWeekLimit(dataDir_, hours);
}

QList<Notice> Session::setSunDay(const QDate& sunDay) {
  QList<Notice> failures;
  {
    Command command(*this, u"日付設定"_s, Dates | View);
    store_.week.sun_day = sunDay;
    // A new Sunday sends the view back to day 0.
    view_.scr_no = 0;
    if (auto failure = saveDayFile(dataDir_, store_.week)) failures.append(*failure);
  }
  return failures;
}

StoreSwitch Session::selectStore(int k) {
  StoreSwitch result;
  // Selecting the current store rewrites its store file and working files. A failed write returns
  // with switched false and the view unchanged.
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
    // current_ changes only after a switch that happened and was not fatal.
    if (result.fatal || !result.switched) return result;
    current_ = k;
  }
  // Either branch, once switched, resets the view to Sunday and signals everything.
  view_.scr_no = 0;
  emit changed(kEverything | View);
  return result;
}

StoreSwitch Session::fileEveryStore() {
  // When store 1 is already current, one selection writes everything. Otherwise store 1 is read by
  // the first selection and written by a second.
  const bool another = current_ != 1;
  StoreSwitch result = selectStore(1);
  // Any message from the first selection stops here, so the second runs only after a clean switch.
  if (!another || !result.switched || result.fatal || !result.messages.isEmpty()) return result;
  // Store 1 was read from its file: that file is written from memory too,
  // as selecting the current store writes it.
  const StoreSwitch again = selectStore(1);
  result.switched = again.switched;
  result.messages += again.messages;
  return result;
}

std::optional<Notice> Session::everyStoreState(UndoState& state) const {
  // Starts from the store in memory and adds the bytes of every store file. A missing file leaves
  // its entry empty, so a restore removes it.
  state = UndoState(store_);
  state.current = current_;
  for (int k = 1; k <= kStoreCount; ++k) {
    const QString path = storeFilePath(dataDir_, k);
    const FileRead file = readDataFile(path);
    if (file.state == FileRead::State::Ok)
      state.storeFiles[static_cast<size_t>(k - 1)] = file.bytes;
    else if (file.state != FileRead::State::Missing)
      // Its undo would remove what could not be read: nothing is done.
      return cannotReadNotice(path, readFailureReason(file));
  }
  return std::nullopt;
}

QList<Notice> Session::openSchedule(const QString& mainPath, const ContentCheck& check) {
  // Every store file is on the disk as the menu's selection left it.
  UndoState before;
  if (auto failure = everyStoreState(before)) return {*failure};
  // Each every-store step gets a new serial, which the histories use to find the steps recorded
  // after it.
  before.openId = ++openSerial_;
  // The day is kept so undoing the open brings the view back.
  before.day = view_.scr_no;
  OpenedSchedule opened = narabe::openSchedule(dataDir_, mainPath, check);
  // A failed open leaves store_, current_ and every history untouched.
  if (opened.failure) return {*opened.failure};
  store_ = std::move(opened.store);
  current_ = 1;
  view_.scr_no = 0;
  // The open changed every store: it is the newest step of all three
  // histories, and what came before it is reached only through it.
  for (int k = 1; k <= kStoreCount; ++k) historyOf(k).record(before, u"ファイルを開く"_s);
  emit changed(kEverything | View);
  return {};
}

PlanData Session::planData() const {
  PlanData data;
  // The current store comes from memory and the others from their files; an unreadable one is left
  // empty.
  for (int k = 1; k <= kStoreCount; ++k) data.stores[static_cast<size_t>(k - 1)] = storeAsKept(k);
  data.current = current_;
  data.availability = availability_;
  data.demand = demand_;
  // The weekly limit is read from its file on every call.
  data.weekLimitHours = loadWeekLimit(dataDir_);
  return data;
}

QList<Notice> Session::applyPlan(const std::array<std::optional<StoreWeek>, 3>& weeks) {
  UndoState before;
  if (auto failure = everyStoreState(before)) return {*failure};
  Store current = store_;
  FileGroup group;
  for (int k = 1; k <= kStoreCount; ++k) {
    const std::optional<StoreWeek>& week = weeks[static_cast<size_t>(k - 1)];
    if (!week) continue;
    // The current store's new week goes into a copy in memory; other stores are read, changed and
    // queued as whole store files.
    if (k == current_) {
      current.week = *week;
      continue;
    }
    std::optional<Store> other = storeAsKept(k);
    // An unreadable store stops the plan before anything is written.
    if (!other) return {cannotReadNotice(storeFilePath(dataDir_, k), QString())};
    other->week = *week;
    group.files.append(FileContent{storeFilePath(dataDir_, k), storeFileRecord(*other).encoded()});
  }
  // The working files join the group only when the current week changed.
  if (current.week != store_.week)
    for (const WorkingFile& f : changedWorkingFiles(store_, current))
      group.files.append(FileContent{QDir(dataDir_).filePath(f.name), f.bytes});
  // With nothing to write, no step is recorded and nothing is signalled.
  if (group.files.isEmpty()) return {};
  group.shownAs = u"自動作成"_s;
  // All files go as one group; memory changes only after the group is written.
  if (auto failure = writeFileGroup(dataDir_, group, SameBytes::Keep)) return {*failure};
  store_ = std::move(current);
  // A step over every store, in every history, as an open is.
  before.openId = ++openSerial_;
  before.day = view_.scr_no;
  for (int k = 1; k <= kStoreCount; ++k) historyOf(k).record(before, u"自動作成"_s);
  // A plan signals kWeek and WholeStore, not View.
  emit changed(kWeek | WholeStore);
  return {};
}

QList<int> Session::storesChangedSinceOpen() const {
  const std::optional<UndoState> target = history().peekUndo();
  QList<int> changed;
  // Only when the next undo of the current store is an every-store step is there anything to
  // report.
  if (!target || !target->everyStore()) return changed;
  for (int k = 1; k <= kStoreCount; ++k)
    if (k != current_ && historyOf(k).stepsAfter(target->openId) > 0) changed.append(k);
  return changed;
}

QString Session::openUndoQuestion(const QList<int>& stores, const QString& step) {
  QStringList names;
  // Store names built as storeName builds them, joined with "と".
  for (int k : stores) names.append(u"店舗"_s + QChar(char16_t(0xFF10 + k)));
  // Any label other than "自動作成" gets the wording for an opened file.
  const QString after = step == u"自動作成"_s ? u"自動作成の後に"_s : u"ファイルを開いた後に"_s;
  return names.join(u"と"_s) + u"は、"_s + after +
         u"変更されています。元に戻すとその変更も失われます。元に戻しますか？"_s;
}

std::optional<Notice> Session::saveSchedule(const QString& mainPath) {
  return narabe::saveSchedule(dataDir_, mainPath);
}

void Session::loadSettings(const Notify& notify) {
  availability_ = loadAvailability(dataDir_, notify);
  for (int k = 1; k <= kStoreCount; ++k)
    demand_[static_cast<size_t>(k - 1)] = loadDemand(dataDir_, k, notify);
}

std::optional<Notice> Session::settingFilesOnDisk(const QStringList& names,
                                                  SettingFiles& files) const {
  // A readable file keeps its bytes and a missing one is kept as empty, so the undo removes it.
  // Any other read failure refuses the step.
  files.clear();
  for (const QString& name : names) {
    const QString path = QDir(dataDir_).filePath(name);
    const FileRead read = readDataFile(path);
    if (read.state == FileRead::State::Ok)
      files[name] = read.bytes;
    else if (read.state == FileRead::State::Missing)
      files[name] = std::nullopt;
    else
      // Its undo would remove what could not be read: nothing is done.
      return cannotReadNotice(path, readFailureReason(read));
  }
  return std::nullopt;
}

QList<Notice> Session::changeSetting(const QString& label, const QString& file,
                                     const std::function<std::optional<Notice>()>& write) {
  UndoState before(store_);
  // The setting file is captured before the write; a failed capture or write records no step.
  if (auto failure = settingFilesOnDisk({file}, before.settingFiles)) return {*failure};
  if (auto failure = write()) return {*failure};
  record(before, label);
  // A settings change signals only Staffing.
  emit changed(Staffing);
  return {};
}

std::optional<Notice> Session::restoreSettingFiles(const SettingFiles& files) {
  FileGroup group;
  for (const auto& [name, bytes] : files) {
    const QString path = QDir(dataDir_).filePath(name);
    // A file absent in the snapshot is removed, if it exists now.
    if (bytes)
      group.files.append(FileContent{path, *bytes});
    else if (QFile::exists(path))
      group.removals.append(path);
  }
  if (auto failure = writeFileGroup(dataDir_, group, SameBytes::Keep)) return failure;
  // The restored files are read back into memory; their notices are dropped.
  loadSettings([](const Notice&) {});
  return std::nullopt;
}

std::optional<Store> Session::storeAsKept(int k) const {
  // Any store but the current one comes from its file and may be empty.
  if (k == current_) return store_;
  return readStoreFile(storeFilePath(dataDir_, k));
}

std::array<QStringList, 3> Session::rosterNames() const {
  std::array<QStringList, 3> names;
  for (int k = 1; k <= kStoreCount; ++k) {
    const std::optional<Store> s = storeAsKept(k);
    if (!s) continue;
    // Bounded by both mem_count and kMaxMembers.
    for (int i = 0; i < s->roster.mem_count && i < kMaxMembers; ++i)
      names[static_cast<size_t>(k - 1)].append(s->roster.mem[static_cast<size_t>(i)]);
  }
  return names;
}

QList<Notice> Session::setAvailability(const QString& name,
                                       const std::optional<Availability>& pattern) {
  QList<Availability> next = availability_;
  // Names are matched with personOf, so surrounding blanks do not make another person.
  const QString person = personOf(name);
  const auto same = [&](const Availability& a) { return personOf(a.name) == person; };
  const auto at = std::find_if(next.begin(), next.end(), same);
  // A pattern is checked, then replaces the person's entry or is added. Without a pattern, the
  // person's entry is removed if there is one.
  if (pattern) {
    if (auto refusal = availabilityRefusal(*pattern)) return {caution(*refusal)};
    if (at != next.end())
      *at = *pattern;
    else
      next.append(*pattern);
  } else if (at != next.end()) {
    next.erase(at);
  }
  // An unchanged list, such as removing a person not listed, writes nothing and records no step.
  if (next == availability_) return {};
  return changeSetting(pattern ? u"希望シフトの登録"_s : u"希望シフトの取消"_s,
                       QString::fromLatin1(kAvailabilityFile), [&]() -> std::optional<Notice> {
                         // Memory is updated only after the save succeeds, and changeSetting has
                         // already captured the file before this runs.
                         if (auto failure = saveAvailability(dataDir_, next)) return failure;
                         availability_ = next;
                         return std::nullopt;
                       });
}

QList<Notice> Session::setDemand(int store, const Demand& demand) {
  // A store outside 1..kStoreCount, or a demand equal to the one held, does nothing.
  if (store < 1 || store > kStoreCount || demand_[static_cast<size_t>(store - 1)] == demand)
    return {};
  return changeSetting(u"必要人数の設定"_s, demandFileName(store), [&]() -> std::optional<Notice> {
    if (auto failure = saveDemand(dataDir_, store, demand)) return failure;
    demand_[static_cast<size_t>(store - 1)] = demand;
    return std::nullopt;
  });
}

std::optional<Notice> Session::restore(const UndoState& state) {
  // Setting files are restored first; a failure there stops before any store file is touched.
  if (!state.settingFiles.empty())
    if (auto failure = restoreSettingFiles(state.settingFiles)) return failure;
  // A single-store state rewrites only the working files that differ, then replaces store_;
  // current_ stays as it is.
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
  // Each store file is put back from the snapshot; one absent from it is removed.
  for (int k = 1; k <= kStoreCount; ++k) {
    const auto& bytes = state.storeFiles[static_cast<size_t>(k - 1)];
    if (bytes)
      group.files.append(FileContent{storeFilePath(dataDir_, k), *bytes});
    else if (QFile::exists(storeFilePath(dataDir_, k)))
      group.removals.append(storeFilePath(dataDir_, k));
  }
  for (const WorkingFile& f : workingFiles(state.store))
    group.files.append(FileContent{QDir(dataDir_).filePath(f.name), f.bytes});
  // Markers are kept for stores 2 and up: only the restored current store's marker exists, and
  // store 1 has none.
  for (int k = 2; k <= kStoreCount; ++k) {
    if (k == state.current)
      group.files.append(FileContent{workingMarkerPath(dataDir_, k), QByteArray()});
    else if (QFile::exists(workingMarkerPath(dataDir_, k)))
      group.removals.append(workingMarkerPath(dataDir_, k));
  }
  // All files, removals and markers go as one group; memory changes only after it is written.
  if (auto failure = writeFileGroup(dataDir_, group, SameBytes::Keep)) return failure;
  store_ = state.store;
  current_ = state.current;
  return std::nullopt;
}

QList<Notice> Session::move(bool back) {
  // The step is only peeked, so a failure below leaves the history as it was.
  const std::optional<UndoState> target = back ? history().peekUndo() : history().peekRedo();
  if (!target) return {};
  // now is the state to come back to, captured like the target: its setting files and, for an
  // every-store step, every store file.
  UndoState now(store_);
  if (!target->settingFiles.empty()) {
    QStringList names;
    for (const auto& [name, bytes] : target->settingFiles) names.append(name);
    if (auto failure = settingFilesOnDisk(names, now.settingFiles)) return {*failure};
  }
  if (target->everyStore())
    if (auto failure = everyStoreState(now)) return {*failure};
  now.openId = target->openId;
  // Only an every-store state carries the day, which moves the view when restored.
  if (target->everyStore()) now.day = view_.scr_no;
  // The history the step comes from, kept because restore can change current_.
  const int from = current_;
  // Worked out before restore, which changes store_ and current_.
  const QList<int> dropped = back ? storesChangedSinceOpen() : QList<int>();
  if (auto failure = restore(*target)) return {*failure};
  if (target->day >= 0) view_.scr_no = target->day;
  // The way back goes into the history of the store now current.
  const std::optional<History::Step> step =
      back ? historyOf(from).takeUndo() : historyOf(from).takeRedo();
  if (target->everyStore() && back) {
    // The open leaves every history; steps recorded after it in another
    // store (the user agreed to lose them) go with it, as does every redo.
    for (int k = 1; k <= kStoreCount; ++k) {
      if (k != from) historyOf(k).dropThrough(target->openId);
      historyOf(k).clearRedo();
    }
    // A redo would bring back the dropped edits without their steps.
    if (dropped.isEmpty()) historyOf(current_).pushRedo(History::Step{now, step->label});
  } else if (target->everyStore()) {
    // Redoing an every-store step clears every redo and puts the way back on top of all three undo
    // histories.
    for (int k = 1; k <= kStoreCount; ++k) {
      historyOf(k).clearRedo();
      historyOf(k).pushUndo(History::Step{now, step->label});
    }
  } else if (back) {
    // A single-store undo files the way back as a redo in the same history, and a redo files it as
    // an undo.
    historyOf(current_).pushRedo(History::Step{now, step->label});
  } else {
    historyOf(current_).pushUndo(History::Step{now, step->label});
  }
  // After any undo or redo, everything is signalled, the view and settings included.
  emit changed(kEverything | View | Undone | Staffing);
  return {};
}

QList<Notice> Session::undo() {
  return move(true);
}

QList<Notice> Session::redo() {
  return move(false);
}

}  // namespace narabe
