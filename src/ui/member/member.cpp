/*
 * Runs the member registration window over a MemberRegistration working copy, reg_, built from the
 * current store's roster. reload and showEdit rebuild reg_ from the store, then refill the name
 * list, the record list and one page of grid rows for page reg_->hyoji. Name commands go to
 * Session and come back through showEdit. Pay rows and band settings are checked by payPass and
 * gai_settei and committed through confirm. pending_ tracks typing not yet confirmed and is
 * cleared by confirmation, reload, a successful edit or closing.
 */
#include "ui/member/member.h"

#include "core/workfiles.h"
#include "members/memberfiles.h"
#include "printing/textpage.h"
#include "session/session.h"
#include "ui/common/controls.h"
#include "ui/common/look.h"
#include "ui/common/mainview.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace narabe::ui {

namespace {

// Window colour, grey for boxes that take no input (the time-out column when warikin is not 1, a
// locked Text8), and red for the box a failed pay check names.
const Rgb kWindowBack{192, 255, 255};
const Rgb kLocked{224, 224, 224};
const Rgb kWrong{255, 128, 128};

Notice warning(const QString& text) {
  return Notice{u"注意"_s, Icon::Warning, text};
}

}  // namespace

Member::Member(Session& session, MainView& view, const Platform& platform)
    : SubWindow(session, view, platform,
                {"member", u"メンバーの登録"_s, 11430, 8040, Fill::Palette, Rgb{192, 255, 255}}) {
  // Another store, or one replaced whole (an open, an undo): an open window
  // edits what is current now.
  connect(&session_, &Session::changed, this, [this](unsigned what) {
    // Only whole-store changes reload, and only while visible; a hidden window reloads on its next
    // openFromMain.
    if ((what & Session::WholeStore) && isVisible()) reload();
  });
  build();
}

const MemberRoster& Member::roster() const {
  return session_.store().roster;
}

int Member::warikin() const {
  return session_.store().options.warikin;
}

void Member::openFromMain() {
  // A window already open keeps what it holds; only a new opening starts
  // from the roster.
  if (!isVisible()) reload();
  text10_->setText(session_.storeCaption());
  show();
  centreOnScreen(this);
  raise();
  closeWindows(
      {"timeinputb", "files", "Form2", "copy", "weekset", "yobisyukei", "ichinichi", "help"});
  session_.view().dbclic = {0, 0, 0};
}

void Member::setPendingInput(bool pending) {
  if (status_) status_->setVisible(pending);
  // The status label follows every call; the signal fires only when the state actually changes.
  if (pending == pending_) return;
  pending_ = pending;
  emit pendingInputChanged();
}

void Member::reload() {
  setPendingInput(false);
  text10_->setText(session_.storeCaption());
  // emplace replaces the working copy, dropping anything held in reg_ that was not confirmed.
  reg_.emplace(roster());
  fillLists();
  fillGrid();
  // applyLocks must follow showBand: it decides by warikin whether Text8, just filled, takes
  // input.
  showBand(showSettings(roster()));
  applyLocks();
  resetColumnColours();
}

int Member::selectedMember() const {
  const auto items = list1_->selectedItems();
  // Returns -1 when nothing is selected; the refusal checks in reg_ receive that -1 as it is.
  return items.isEmpty() ? -1 : list1_->row(items.first());
}

bool Member::refuse(const std::optional<QString>& refusal) {
  if (refusal) platform_.messages.show(warning(*refusal));
  return refusal.has_value();
}

void Member::fillLists() {
  list1_->clear();
  list1_->addItems(reg_->names());
  list2_->clear();
  list2_->addItems(reg_->work().records);
}

void Member::fillGrid() {
  const int page = reg_->hyoji;
  // Every row is cleared first, so rows past n stay blank; for example, a page holding 3 members
  // leaves rows 3 and up empty.
  const int n = membersOnPage(page, static_cast<int>(reg_->names().size()));
  for (int r = 0; r < kMembersPerPage; ++r) {
    text2_[r]->clear();
    combo1_[r]->setCurrentIndex(-1);
    for (auto& column : amounts_) column[r]->clear();
  }
  for (int r = 0; r < n; ++r) {
    // Maps a grid row to a roster index: row r of page p is member r + kMembersPerPage × p.
    const int e = r + kMembersPerPage * page;
    const PayParts& parts = reg_->work().parts[e];
    text2_[r]->setText(reg_->names()[e]);
    text2_[r]->setCursorPosition(0);  // a long name shows from its start
    combo1_[r]->setCurrentIndex(static_cast<int>(parts.type));
    amounts_[0][r]->setText(parts.base);
    amounts_[1][r]->setText(parts.overtime);
    amounts_[2][r]->setText(parts.early);
    amounts_[3][r]->setText(parts.late);
  }
  text7_->setText(pageLabel(page));
}

void Member::resetColumnColours() {
  for (int c = 0; c < 4; ++c) {
    // Only the time-out column (c == 1) greys, and only when warikin is not 1, matching
    // applyLocks, which makes that column read-only then.
    const Rgb back = c == 1 && warikin() != 1 ? kLocked : kWindowBack;
    for (QLineEdit* e : amounts_[c]) setBoxColours(e, back, Rgb{});
  }
}

void Member::applyLocks() {
  // With warikin 1 the time-out amounts are typed per member, so the rate box Text8 and its labels
  // are locked; otherwise the amounts are read-only and the rate is edited.
  const bool amounts = warikin() == 1;
  for (QLineEdit* e : amounts_[1]) e->setReadOnly(!amounts);
  text8_->setReadOnly(amounts);
  setBoxColours(text8_, amounts ? kLocked : Rgb{255, 255, 255}, Rgb{});
  label12_9_->setEnabled(!amounts);
  label13_->setEnabled(!amounts);
}

BandControls Member::readBand() const {
  BandControls c;
  c.text9 = text9_->text();
  c.text8 = text8_->text();
  for (int i = 0; i < 8; ++i) c.combo2[i] = combo2_[i]->currentIndex();
  return c;
}

void Member::showBand(const BandControls& c) {
  text9_->setText(c.text9);
  text8_->setText(c.text8);
  for (int i = 0; i < 8; ++i) combo2_[i]->setCurrentIndex(c.combo2[i]);
}

int Member::bandCheck(MemberRoster& into) {
  BandControls c = readBand();
  // gai_settei may rewrite the controls' values, so showBand puts them back before the code is
  // returned; 0 means accepted.
  const int code = gai_settei(c, into);
  showBand(c);
  return code;
}

void Member::confirm(const QString& label, const MemberRoster& terms) {
  // The records as the window holds them become the store's at once, as one
  // step: an undo of any later edit keeps them.
  reportAll(platform_, session_.setPayTerms(label, reg_->withWorkRecords(terms)));
  setPendingInput(false);
}

void Member::showEdit(const Session::MemberEdit& edit) {
  if (edit.refusal) {
    platform_.messages.show(*edit.refusal);
    return;
  }
  reportAll(platform_, edit.failures);
  // On failure the window keeps its lists and grid as they were.
  if (!edit.failures.isEmpty()) return;
  reg_.emplace(roster());
  // Set after emplace, so the fresh copy shows the page the command names.
  reg_->hyoji = edit.page;
  text1_->clear();
  fillLists();
  fillGrid();
  setPendingInput(false);
  resetColumnColours();
}

void Member::registerMember() {
  showEdit(session_.registerMember(text1_->text()));
}

void Member::selectForChange() {
  const int selected = selectedMember();
  if (refuse(reg_->selectRefusal(selected))) return;
  text1_->setText(reg_->names()[selected]);
  resetColumnColours();
}

void Member::renameMember() {
  const QString name = MemberRegistration::storedName(text1_->text());
  const int selected = selectedMember();
  if (refuse(reg_->renameRefusal(selected, name))) return;
  // Asked only after the refusal check, so a refused rename asks nothing; the answer decides
  // whether the week table is renamed too.
  const bool inWeek = platform_.messages.ask(u"シフト勤務表の名前も変更しますか？"_s, u"確認"_s,
                                             Icon::Warning, Buttons::YesNo) == Answer::Yes;
  showEdit(session_.renameMember(selected, name, inWeek));
}

void Member::deleteMember() {
  const int selected = selectedMember();
  if (refuse(reg_->deleteRefusal(selected))) return;
  if (platform_.messages.ask(u"削除しても大丈夫ですか？"_s, u"注意"_s, Icon::Warning,
                             Buttons::OkCancel) != Answer::Ok)
    return;
  const bool inWeek = platform_.messages.ask(u"シフト勤務表の名前も削除しますか？"_s, u"確認"_s,
                                             Icon::Warning, Buttons::YesNo) == Answer::Yes;
  showEdit(session_.removeMember(selected, inWeek));
}

void Member::moveMember() {
  const int selected = selectedMember();
  if (refuse(reg_->moveRefusal(selected))) return;
  if (platform_.messages.ask(u"一番上に移動します。いいですか？"_s, u"注意"_s, Icon::Warning,
                             Buttons::OkCancel) != Answer::Ok)
    return;
  showEdit(session_.moveMemberToTop(selected));
}

void Member::rowUpdate() {
  resetColumnColours();
  MemberRoster next = roster();
  // Band settings are checked first; a nonzero code stops the row update before anything is
  // written.
  if (const int code = bandCheck(next); code != 0) {
    platform_.messages.show(warning(bandMessage(code)));
    return;
  }
  const int page = reg_->hyoji;
  const int n = membersOnPage(page, static_cast<int>(reg_->names().size()));
  bool force = false;
  // payPass checks this page's rows. On failure, OK marks the named box red and sets update_error,
  // while Cancel reruns the pass with force set. A clean pass leaves the loop.
  for (;;) {
    reg_->update_error = 0;
    std::vector<PayRow> rows(n);
    for (int r = 0; r < n; ++r) {
      rows[r] = PayRow{combo1_[r]->currentIndex(), amounts_[0][r]->text(), amounts_[1][r]->text(),
                       amounts_[2][r]->text(), amounts_[3][r]->text()};
    }
    const auto failure = payPass(rows, page, reg_->work(), next, warikin(), force);
    // payPass may rewrite the row texts, so they go back into the boxes on every pass, failed or
    // not.
    for (int r = 0; r < n; ++r) {
      amounts_[0][r]->setText(rows[r].base);
      amounts_[1][r]->setText(rows[r].overtime);
      amounts_[2][r]->setText(rows[r].early);
      amounts_[3][r]->setText(rows[r].late);
    }
    if (!failure) break;
    if (platform_.messages.ask(failure->message, u"注意"_s, Icon::Warning, Buttons::OkCancel) ==
        Answer::Cancel) {
      force = true;
      continue;
    }
    setBoxColours(amounts_[static_cast<int>(failure->field)][failure->row], kWrong, Rgb{});
    // update_error 1 tells nextOrPrevious and settingsUpdate to stay on this page.
    reg_->update_error = 1;
    return;
  }
  // Only after a clean pass are this page's records rebuilt and List2 refilled, then committed
  // with the band terms in next.
  rebuildPageRecords(reg_->work(), reg_->names(), page);
  list2_->clear();
  list2_->addItems(reg_->work().records);
  confirm(u"メンバー情報の更新"_s, next);
  // The note about forced defaults is shown only after the update is confirmed.
  if (force) platform_.messages.show(Notice{u"確認"_s, Icon::Warning, forcedDefaultsMessage()});
}

void Member::changePage(bool next) {
  if (refuse(reg_->pageRefusal(next))) return;
  nextOrPrevious(next);
}

void Member::nextOrPrevious(bool next) {
  reg_->update_error = 0;
  rowUpdate();
  // A failed row update keeps the current page on display with its bad box marked.
  if (reg_->update_error == 1) return;
  reg_->hyoji = reg_->pageAfter(next);
  fillGrid();
  resetColumnColours();
}

void Member::settingsUpdate() {
  // The settings and the pages checked after them are one step.
  Session::Command step(session_, u"時間帯の設定"_s, Session::Roster);
  MemberRoster next = roster();
  if (const int code = bandCheck(next); code != 0)
    platform_.messages.show(warning(bandMessage(code)));
  confirm(u"時間帯の設定"_s, next);
  resetColumnColours();
  const auto count = reg_->names().size();
  // Every page is checked, coming back to the page on display.
  const int turns = count <= kMembersPerPage ? 0 : count <= 2 * kMembersPerPage ? 2 : 3;
  if (turns == 0) {
    rowUpdate();
    return;
  }
  for (int i = 0; i < turns; ++i) {
    nextOrPrevious(true);
    // A failing page ends the turns there, leaving its bad box marked.
    if (reg_->update_error == 1) return;
  }
}

void Member::printPersonalInfo() {
  // List2 holds the record lines; an empty list means there is nothing to print.
  if (list2_->count() == 0) {
    platform_.messages.show(
        warning(u"印刷するデータがありません。情報を入力してから印刷してください。"_s));
    return;
  }
  if (platform_.messages.ask(u"個人情報の印刷を実行します。プリンターの準備はＯＫですか？"_s,
                             u"注意"_s, Icon::Warning, Buttons::OkCancel) != Answer::Ok)
    return;
  QStringList records;
  for (int i = 0; i < list2_->count(); ++i) records.append(list2_->item(i)->text());
  Printer& printer = platform_.printer;
  // Any unfinished document is dropped before a new one begins.
  printer.discardDocument();
  printLines(printer.beginDocument(false), personalInfoLines(records));
  printer.endDocument();
}

void Member::closeEvent(QCloseEvent* event) {
  // At shut-down the records were handed over before the stores were filed.
  if (session_.closing()) {
    event->accept();
    return;
  }
  // Every record was the store's since its 更新; this only checks them.
  MemberRoster check = roster();
  // reg_ is tested because it stays empty until the first reload; takeOverRecords decides whether
  // there is anything to ask about.
  if (reg_ && takeOverRecords(reg_->work(), check)) {
    if (platform_.messages.ask(closingQuestion(), u"注意"_s, Icon::Warning, Buttons::YesNo) !=
        Answer::Yes) {
      event->ignore();
      return;
    }
    platform_.messages.show(warning(closingWarning()));
  }
  setPendingInput(false);  // what was not confirmed goes with the window
  event->accept();
}

}  // namespace narabe::ui
