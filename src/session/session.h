#pragma once

#include "autoplan/autoplan.h"
#include "core/notice.h"
#include "core/schedule.h"
#include "core/timeentry.h"
#include "files/savedfiles.h"
#include "members/registration.h"
#include "staffing/availability.h"
#include "staffing/demand.h"
#include "store/edits.h"
#include "store/history.h"
#include "store/storefile.h"

#include <QDate>
#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QLockFile;

namespace narabe {

// The view state the three-day view and its windows share.
struct ViewState {
  int scr_no = 0;      // the weekday of the top panel
  int now_scr = 0;     // the edited panel
  int black_line = 0;  // the edited row's highlight
  // ダブルクリック: 1 when panel p was double-clicked and the release that
  // follows opens the time input (dbclic1 .. dbclic3).
  std::array<int, 3> dbclic{};
  // Line input: a drag in progress, its start in hours after the day start
  // ("前日" before the day) and as clock time.
  int line_st_en = 0;  // ライン開始・終了: 1 while a line drag is in progress
  QString line_st;
  QString line_st_d;
  EditContext edit;  // the slot being edited
};

// What the program knows while it runs: the current store, one undo
// history per store, the view state, and the commands on the data. Each
// command writes its files, records its undo step on the current store's
// history, returns the failures to show and emits changed() once.
class Session : public QObject {
  Q_OBJECT
 public:
  // What a command changed; changed() carries these bits.
  enum Change : unsigned {
    Dates = 1u << 0,
    Names = 1u << 1,
    Times = 1u << 2,
    Allowances = 1u << 3,
    Roster = 1u << 4,
    Options = 1u << 5,
    WholeStore = 1u << 6,  // another store is current, or the store was replaced whole
    View = 1u << 7,        // the day shown
    Undone = 1u << 8,      // an undo or a redo put an earlier state back
    Staffing = 1u << 9,    // availability or required headcount
  };
  static constexpr unsigned kWeek = Dates | Names | Times | Allowances;
  static constexpr unsigned kEverything = kWeek | Roster | Options | WholeStore;

  explicit Session(QString programFolder, QObject* parent = nullptr);
  ~Session() override;

  const QString& programFolder() const { return programFolder_; }
  const QString& dataDir() const { return dataDir_; }
  QString filesDir() const;

  int current() const { return current_; }  // 1..3
  QString storeCaption() const;             // "店舗１" .. "店舗３"
  // The current store, to read; a change goes through a command.
  const Store& store() const { return store_; }
  ViewState& view() { return view_; }
  const ViewState& view() const { return view_; }
  const History& history() const { return histories_[static_cast<size_t>(current_ - 1)]; }
  // Set once the shut-down has filed every store.
  bool closing() const { return closing_; }
  void setClosing() { closing_ = true; }

  // The start-up: the program folder is taken (another program holding it
  // is fatal, with nothing written), then the working files are read, a
  // store a kill left current filed.
  StartupLoad load(const Notify& notify);
  static QString alreadyRunningText();  // "ならべ太郎はすでに起動しています。"

  // A command named `label` on the current store: `change` edits it and
  // writes what it changed, returning the failed writes. The undo step is
  // recorded when the store changed, and changed(what) is emitted.
  using Edit = std::function<QList<Notice>(Store&)>;
  QList<Notice> apply(const QString& label, unsigned what, const Edit& change);
  // The same for a command written as a block: the step is recorded and
  // changed(what) emitted when the object goes, only when the store (or
  // the day shown) changed. A command begun inside another is part of it:
  // one step, one signal.
  class Command {
   public:
    Command(Session& session, QString label, unsigned what);
    ~Command();
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

   private:
    Session& session_;
    bool outer_;
    Store before_;
    int dayBefore_;
    QString label_;
  };

  // The weekday the top panel shows; the view only.
  void showDay(int d);
  // The row of a lane the time input edits, on every day: the editing
  // context, neither a step nor a change.
  void setEditRow(Lane lane, int row);

  // The edits of the time input, the copy window, the clears and the
  // options, each one command with its undo step, its files and its signal.
  QList<Notice> setName(SlotRef slot, const QString& name);         // メンバー選択
  QList<Notice> setAmounts(SlotRef slot, float teate, float buai);  // 手当・売上
  QList<Notice> copySlot(SlotRef from, SlotRef to);                 // 個別コピー
  QList<Notice> copyWeekday(int from, int to);                      // 曜日毎コピー
  QList<Notice> clear(Clear kind, int day = 0);                     // the five clears
  QList<Notice> setOptions(const OptionSet& options);               // オプションの設定

  // The week of sunDay: the dates, day.dat, and the view on Sunday.
  QList<Notice> setSunDay(const QDate& sunDay);
  // Files the current store and makes store k current; the same store is
  // filed and stays current, its history whole. fatal: the program ends.
  StoreSwitch selectStore(int k);
  // The shut-down's filing: every store into its file and store 1 into the
  // working files, so that the next start begins with it.
  StoreSwitch fileEveryStore();
  // Opens a checked saved set over every store; store 1 is then current.
  // Its undo brings every store file, the working set and the current store
  // back as they were.
  QList<Notice> openSchedule(const QString& mainPath, const ContentCheck& check);
  std::optional<Notice> saveSchedule(const QString& mainPath);

  // The time input's 決定 on frame k (1..4) of a slot: the checked interval
  // and its carry into the next weekday, one step, time.dat written once.
  struct IntervalEntry {
    IntervalUpdate update;
    QList<Notice> failures;
  };
  IntervalEntry enterInterval(SlotRef slot, int frame, const FrameSelection& selection);
  // The frame's クリア: the interval taken out, the same way, as one step.
  IntervalEntry clearInterval(SlotRef slot, int frame);
  static FrameSelection clearedFrame() { return FrameSelection{1, 0, 0, 0}; }

  // The working-time check's weekly limit (data/rodo.dat): a setting of
  // the program, not a step of any store.
  std::optional<Notice> setWeekLimit(int hours);

  // The member window's commands, each one step taking effect when the user
  // confirms it. mem.dat, jyoho.dat and, when names are carried into the
  // week, its files are written as one group.
  struct MemberEdit {
    std::optional<Notice> refusal;  // (注意) nothing changed
    QList<Notice> failures;         // a write failed: nothing changed
    int page = 0;                   // the page of ten the window shows after it
  };
  MemberEdit registerMember(const QString& typedName);                        // 登録
  MemberEdit renameMember(int index, const QString& typedName, bool inWeek);  // 変更
  MemberEdit removeMember(int index, bool inWeek);                            // 削除
  MemberEdit moveMemberToTop(int index);                                      // 移動
  // 更新, the page buttons and 時間帯の設定: the pay records and the bands
  // of `terms`; the names stay the store's.
  QList<Notice> setPayTerms(const QString& label, const MemberRoster& terms);

  // Availability (希望シフト) and required headcount (必要人数): settings of
  // the program, beside the stores and not part of a saved set. Each change
  // is a step of the current store's history, its file written atomically.
  const QList<Availability>& availability() const { return availability_; }
  const Demand& demand(int store) const { return demand_[static_cast<size_t>(store - 1)]; }
  // The names of the three rosters: the current store's as it is now, the
  // others' as their files hold them.
  std::array<QStringList, 3> rosterNames() const;
  // Store k as it is kept: the current store as it is now, another as its
  // file holds it (nullopt when that cannot be read whole).
  std::optional<Store> storeAsKept(int k) const;
  // The pattern of a person set (決定), or removed with nullopt (取消).
  QList<Notice> setAvailability(const QString& name, const std::optional<Availability>& pattern);
  QList<Notice> setDemand(int store, const Demand& demand);

  // 自動作成: what the planner reads (every store as kept, availability,
  // required headcount, the weekly limit), and its plan put in place. The
  // weeks given replace those stores' weeks: the current store's working
  // files and the other stores' files, as one group and one step over
  // every store, undone as the open of a saved set is.
  PlanData planData() const;
  QList<Notice> applyPlan(const std::array<std::optional<StoreWeek>, 3>& weeks);

  bool canUndo() const { return history().canUndo(); }
  bool canRedo() const { return history().canRedo(); }
  // When the next undo takes back an open of a saved set: the other stores
  // changed since the open, whose later steps the undo would drop. The
  // window asks with openUndoQuestion before it undoes.
  QList<int> storesChangedSinceOpen() const;
  // `step`: the step's label, ファイルを開く or 自動作成.
  static QString openUndoQuestion(const QList<int>& stores, const QString& step = QString());
  // Undo and redo of the current store's history; false with the failure
  // when a write failed (and then nothing moved).
  QList<Notice> undo();
  QList<Notice> redo();

 signals:
  void changed(unsigned what);

 private:
  History& historyOf(int k) { return histories_[static_cast<size_t>(k - 1)]; }
  const History& historyOf(int k) const { return histories_[static_cast<size_t>(k - 1)]; }
  void record(const UndoState& before, const QString& label);
  // The state with every store file; a file that cannot be read whole is
  // the failure.
  std::optional<Notice> everyStoreState(UndoState& state) const;
  // Puts a state of the history in place: its files, then memory.
  std::optional<Notice> restore(const UndoState& state);
  // Undo (back) or redo.
  QList<Notice> move(bool back);
  // The roster, and the week when given, as one step and one file group.
  QList<Notice> setMembers(const QString& label, const MemberRoster& roster,
                           const std::optional<StoreWeek>& week);
  using Registration = std::function<std::optional<QString>(MemberRegistration&, StoreWeek&)>;
  MemberEdit editMembers(const QString& label, const Registration& edit);
  IntervalEntry storeInterval(const QString& label, SlotRef slot, int frame,
                              const FrameSelection& selection);

  QString programFolder_;
  QString dataDir_;
  int current_ = 1;
  Store store_;
  std::array<History, 3> histories_;
  ViewState view_;
  bool closing_ = false;
  std::unique_ptr<QLockFile> lock_;
  int commandDepth_ = 0;
  unsigned pendingWhat_ = 0;
  int openSerial_ = 0;
  QList<Availability> availability_;
  std::array<Demand, 3> demand_{};

  using SettingFiles = std::map<QString, std::optional<QByteArray>>;
  // The named setting files as the disk holds them, for an undo step; a
  // file that exists but cannot be read is the failure.
  std::optional<Notice> settingFilesOnDisk(const QStringList& names, SettingFiles& files) const;
  // A change of one setting file (written by `write`, which also sets the
  // memory) as one step of the current store's history.
  QList<Notice> changeSetting(const QString& label, const QString& file,
                              const std::function<std::optional<Notice>()>& write);
  // Puts setting files back and reads them again.
  std::optional<Notice> restoreSettingFiles(const SettingFiles& files);
  void loadSettings(const Notify& notify);
};

}  // namespace narabe
