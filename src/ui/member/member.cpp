#include "ui/member/member.h"

#include "core/workfiles.h"
#include "members/memberfiles.h"
#include "printing/textpage.h"
#include "ui/common/controls.h"
#include "ui/common/look.h"
#include "ui/main/form1.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace narabe::ui {

namespace {

QString u8(const char* s) {
  return QString::fromUtf8(s);
}

const Rgb kWindowBack{192, 255, 255};
const Rgb kLocked{224, 224, 224};
const Rgb kWrong{255, 128, 128};

// Column x places and widths of the pay grid: Text2, Combo1, Text3 .. Text6.
constexpr int kGridX[6] = {240, 1560, 3000, 3960, 4800, 5640};
constexpr int kGridW[6] = {1260, 1440, 900, 780, 780, 780};
constexpr int kGridTop = 720;
constexpr int kRowStep = 360;

QGroupBox* frame(QWidget* parent, const char* name, const char* caption, QRect place) {
  auto* f = new QGroupBox(u8(caption), parent);
  f->setObjectName(QString::fromLatin1(name));
  f->setGeometry(place);
  f->setFont(designFont(msGothic(), 9));
  return f;
}

QListWidget* list(QWidget* parent, const char* name, QRect place, const QFont& font) {
  auto* l = new QListWidget(parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setGeometry(place);
  l->setFont(font);
  setColours(l, kLocked);
  return l;
}

QComboBox* combo(QWidget* parent, const QString& name, QRect place, const QStringList& items) {
  auto* c = new QComboBox(parent);
  c->setObjectName(name);
  c->setGeometry(place);
  c->setFont(designFont(msGothic(), 9));
  c->addItems(items);
  c->setCurrentIndex(-1);
  return c;
}

Notice warning(const QString& text) {
  return Notice{u8("注意"), Icon::Warning, text};
}

}  // namespace

Member::Member(Form1& form, const Platform& platform)
    : QWidget(&form, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      form_(form),
      platform_(platform) {
  setObjectName(QStringLiteral("member"));
  setWindowTitle(u8("メンバーの登録"));
  setFixedSize(px(11430), px(8040));
  setAttribute(Qt::WA_StyledBackground);
  setStyleSheet(QStringLiteral("QWidget#member { background-color: rgb(192,255,255); }"));
  build();
}

MemberRoster& Member::roster() {
  return form_.store().roster;
}

int Member::warikin() const {
  return form_.store().options.warikin;
}

void Member::build() {
  auto* frame1 = frame(this, "Frame1", "メンバー登録／削除／変更", twipsRect(120, 240, 3015, 2415));
  label(frame1, "Label2", "    入力／変更", twipsRect(120, 360, 1560, 255));
  text1_ = edit(frame1, "Text1", twipsRect(240, 600, 1560, 300), false);
  struct {
    const char* name;
    const char* caption;
    int y;
    void (Member::*slot)();
  } const buttons[] = {{"Command1", "登録", 240, &Member::registerMember},
                       {"Command3", "削除", 660, &Member::deleteMember},
                       {"Command2", " 変更選択", 1080, &Member::selectForChange},
                       {"Command4", "更新", 1500, &Member::renameMember},
                       {"Command10", "移動", 1920, &Member::moveMember}};
  for (const auto& b : buttons) {
    QPushButton* pb =
        button(frame1, QString::fromLatin1(b.name), b.caption, twipsRect(1920, b.y, 960, 360));
    connect(pb, &QPushButton::clicked, this, b.slot);
  }
  label(frame1, "label1", "メンバーリスト", twipsRect(240, 1080, 1215, 255));
  list1_ = list(frame1, "List1", twipsRect(240, 1440, 1215, 780), designFont(msGothic(), 9));

  auto* frame3 = frame(this, "Frame3", "登録内容の確認", twipsRect(3240, 240, 5295, 2415));
  auto* label16 = label(frame3, "Label16", "メンバー名　賃金別　基本給　 時外　早朝　深夜",
                        twipsRect(240, 240, 4815, 240));
  label16->setFont(designFont(msGothic(), 9.75));
  list2_ = list(frame3, "List2", twipsRect(240, 480, 4815, 1620), designFont(msGothic(), 9.75));

  label(this, "Label3", "※数値は半角入力。", twipsRect(8640, 300, 2700, 255));
  label(this, "Label4", "※名前は全角入力。", twipsRect(8640, 600, 2700, 255));
  auto* label6 =
      label(this, "Label6", "※登録後は、左のリストボックス        で入力内容を確認して下さい。",
            twipsRect(8640, 900, 2700, 510));
  label6->setWordWrap(true);
  auto* label15 = label(this, "Label15", "※名前は、左から４文字のみが      有効です。",
                        twipsRect(8640, 1440, 2700, 510));
  label15->setWordWrap(true);
  QPushButton* cancel =
      button(this, QStringLiteral("cmdCancel"), "閉じる", twipsRect(9960, 1980, 1200, 360));
  connect(cancel, &QPushButton::clicked, this, &QWidget::close);
  text10_ = edit(this, "Text10", twipsRect(9960, 2400, 1200, 285), true);
  text10_->setAlignment(Qt::AlignCenter);

  buildPayFrame();
}

void Member::buildPayFrame() {
  auto* pay = frame(this, "Frame2", "個人情報詳細設定", twipsRect(120, 2760, 11175, 5175));
  label(pay, "Label9_0", "時給の設定(単位：円)", twipsRect(240, 240, 3000, 255));
  const char* const headings[6] = {"メンバー名", "時給･固定･別勘定", "基本給", "時間外", "早朝",
                                   "深夜"};
  const char* const headingNames[6] = {"Label7_0", "Label7_1", "Label8_0",
                                       "Label8_1", "Label8_2", "Label8_3"};
  for (int c = 0; c < 6; ++c)
    label(pay, headingNames[c], headings[c], twipsRect(kGridX[c], 480, kGridW[c], 240));

  QStringList types;
  for (int t = 0; t < 4; ++t) types.append(wageTypeListText(static_cast<WageType>(t)));
  for (int r = 0; r < kMembersPerPage; ++r) {
    const int y = kGridTop + kRowStep * r;
    text2_[r] = edit(pay, "", twipsRect(kGridX[0], y, kGridW[0], 315), true);
    text2_[r]->setObjectName(QStringLiteral("Text2_%1").arg(r));
    setBoxColours(text2_[r], kLocked, Rgb{});
    combo1_[r] = combo(pay, QStringLiteral("Combo1_%1").arg(r),
                       twipsRect(kGridX[1], y, kGridW[1] - 120, 315), types);
    for (int c = 0; c < 4; ++c) {
      QLineEdit* e = edit(pay, "", twipsRect(kGridX[2 + c], y, kGridW[2 + c], 315), false);
      e->setObjectName(QStringLiteral("Text%1_%2").arg(3 + c).arg(r));
      e->setAlignment(Qt::AlignRight);
      amounts_[c][r] = e;
    }
  }
  text7_ = edit(pay, "Text7", twipsRect(240, 4440, 1200, 300), true);
  text7_->setAlignment(Qt::AlignCenter);
  label(pay, "Label10", "のﾒﾝﾊﾞｰです。", twipsRect(1500, 4470, 1500, 255));
  connect(button(pay, QStringLiteral("Command5"), "更新", twipsRect(3000, 4380, 960, 360)),
          &QPushButton::clicked, this, &Member::rowUpdate);
  connect(button(pay, QStringLiteral("Command6"), "次のﾒﾝﾊﾞｰ", twipsRect(4080, 4380, 1200, 360)),
          &QPushButton::clicked, this, [this] { changePage(true); });
  connect(button(pay, QStringLiteral("Command7"), "前のﾒﾝﾊﾞｰ", twipsRect(5340, 4380, 1200, 360)),
          &QPushButton::clicked, this, [this] { changePage(false); });

  // The shared settings.
  const int x = 6720;
  label(pay, "Label9_1", "時間帯・時間外設定", twipsRect(x, 240, 3000, 255));
  const struct {
    const char* caption;
    int y;
    int first;  // Combo2 index of the start hour
  } bands[2] = {{"早朝時間帯設定", 600, 0}, {"深夜時間帯設定", 1320, 4}};
  const QStringList minutes = minuteItems();
  for (int b = 0; b < 2; ++b) {
    const int f = bands[b].first;
    label(pay, b == 0 ? "Label12_0" : "Label12_4", bands[b].caption,
          twipsRect(x, bands[b].y, 2400, 255));
    const int y = bands[b].y + 300;
    const QStringList startHours = b == 0 ? earlyHourItems() : lateStartHourItems();
    const QStringList endHours = b == 0 ? earlyHourItems() : lateEndHourItems();
    combo2_[f] =
        combo(pay, QStringLiteral("Combo2_%1").arg(f), twipsRect(x, y, 960, 315), startHours);
    label(pay, "", "：", twipsRect(x + 970, y + 30, 180, 255));
    combo2_[f + 2] = combo(pay, QStringLiteral("Combo2_%1").arg(f + 2),
                           twipsRect(x + 1150, y, 800, 315), minutes);
    label(pay, "", "～", twipsRect(x + 1980, y + 30, 240, 255));
    combo2_[f + 1] = combo(pay, QStringLiteral("Combo2_%1").arg(f + 1),
                           twipsRect(x + 2240, y, 960, 315), endHours);
    label(pay, "", "：", twipsRect(x + 3210, y + 30, 180, 255));
    combo2_[f + 3] = combo(pay, QStringLiteral("Combo2_%1").arg(f + 3),
                           twipsRect(x + 3390, y, 800, 315), minutes);
  }
  label(pay, "Label12_8", "時間外設定", twipsRect(x, 2100, 1200, 255));
  text9_ = edit(pay, "Text9", twipsRect(x + 1260, 2070, 600, 300), false);
  text9_->setAlignment(Qt::AlignRight);
  label(pay, "Label14", "時間以上は時間外。（5～8時間で入力)", twipsRect(x, 2430, 4300, 255));
  label12_9_ = label(pay, "Label12_9", "時間外割増率", twipsRect(x, 2820, 1200, 255));
  text8_ = edit(pay, "Text8", twipsRect(x + 1260, 2790, 600, 300), false);
  text8_->setAlignment(Qt::AlignRight);
  label13_ = label(pay, "Label13", "倍   (例：1.25倍)", twipsRect(x + 1920, 2820, 2000, 255));
  connect(button(pay, QStringLiteral("Command8"), "更新", twipsRect(x + 3360, 2070, 900, 360)),
          &QPushButton::clicked, this, &Member::settingsUpdate);
  label(pay, "Label11_2", "※半角文字で入力。", twipsRect(x, 3240, 4300, 255));
  label(pay, "Label17", "※7:：30は7．5と、7：45は7．45と入力する。", twipsRect(x, 3510, 4300, 255));
  label(pay, "Label5", "※入力後、更新ボタンをクリック　 のこと。", twipsRect(x, 3780, 4300, 255));
  connect(
      button(pay, QStringLiteral("Command9"), "個人情報印刷", twipsRect(x + 2160, 4380, 2100, 360)),
      &QPushButton::clicked, this, &Member::printPersonalInfo);
}

void Member::openFromMain() {
  text10_->setText(form_.storeCaption());
  reload();
  show();
  centreOnScreen(this);
  raise();
  form_.closeWindows(
      {"timeinputb", "files", "Form2", "copy", "weekset", "yobisyukei", "ichinichi", "help"});
  form_.dbclic = {0, 0, 0};
}

void Member::reload() {
  reg_.emplace(roster());
  fillLists();
  fillGrid();
  showBand(showSettings(roster()));
  applyLocks();
  resetColumnColours();
}

void Member::keepRecords() {
  if (reg_) takeOverRecords(reg_->work(), roster());
}

int Member::selectedMember() const {
  const auto items = list1_->selectedItems();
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
  const int n = membersOnPage(page, static_cast<int>(reg_->names().size()));
  for (int r = 0; r < kMembersPerPage; ++r) {
    text2_[r]->clear();
    combo1_[r]->setCurrentIndex(-1);
    for (auto& column : amounts_) column[r]->clear();
  }
  for (int r = 0; r < n; ++r) {
    const int e = r + kMembersPerPage * page;
    const PayParts& parts = reg_->work().parts[e];
    text2_[r]->setText(reg_->names()[e]);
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
    const Rgb back = c == 1 && warikin() != 1 ? kLocked : kWindowBack;
    for (QLineEdit* e : amounts_[c]) setBoxColours(e, back, Rgb{});
  }
}

void Member::applyLocks() {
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

int Member::bandCheck() {
  BandControls c = readBand();
  const int code = gai_settei(c, roster());
  showBand(c);
  return code;
}

void Member::writeJyoho() {
  form_.report(saveJyohoFile(form_.dataDir(), reg_->withWorkRecords(roster())));
}

void Member::afterNameChange() {
  reg_->copyNamesTo(roster());
  fillLists();
  fillGrid();
  const MemberRoster written = reg_->withWorkRecords(roster());
  form_.report(mem_file(form_.dataDir(), written));
  form_.report(saveJyohoFile(form_.dataDir(), written));
  resetColumnColours();
}

void Member::registerMember() {
  const QString name = MemberRegistration::storedName(text1_->text());
  if (refuse(reg_->registerRefusal(name))) return;
  reg_->registerName(name);
  afterNameChange();
  text1_->clear();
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
  const QString old = reg_->rename(selected, name);
  if (platform_.messages.ask(u8("シフト勤務表の名前も変更しますか？"), u8("確認"), Icon::Warning,
                             Buttons::YesNo) == Answer::Yes) {
    renameInWeek(form_.store().week, old, name);
    form_.showWeekStart();
    form_.report(saveYobimemFile(form_.dataDir(), form_.store().week));
  }
  afterNameChange();
  text1_->clear();
}

void Member::deleteMember() {
  const int selected = selectedMember();
  if (refuse(reg_->deleteRefusal(selected))) return;
  if (platform_.messages.ask(u8("削除しても大丈夫ですか？"), u8("注意"), Icon::Warning,
                             Buttons::OkCancel) != Answer::Ok)
    return;
  if (platform_.messages.ask(u8("シフト勤務表の名前も削除しますか？"), u8("確認"), Icon::Warning,
                             Buttons::YesNo) == Answer::Yes) {
    removeFromWeek(form_.store().week, reg_->names()[selected]);
    form_.report(saveTimeFile(form_.dataDir(), form_.store().week));
    form_.showWeekStart();
    form_.report(saveYobimemFile(form_.dataDir(), form_.store().week));
  }
  reg_->remove(selected);
  afterNameChange();
}

void Member::moveMember() {
  const int selected = selectedMember();
  if (refuse(reg_->moveRefusal(selected))) return;
  if (platform_.messages.ask(u8("一番上に移動します。いいですか？"), u8("注意"), Icon::Warning,
                             Buttons::OkCancel) != Answer::Ok)
    return;
  reg_->moveToTop(selected);
  afterNameChange();
  text1_->clear();
}

void Member::rowUpdate() {
  resetColumnColours();
  if (const int code = bandCheck(); code != 0) {
    platform_.messages.show(warning(bandMessage(code)));
    return;
  }
  const int page = reg_->hyoji;
  const int n = membersOnPage(page, static_cast<int>(reg_->names().size()));
  bool force = false;
  for (;;) {
    reg_->update_error = 0;
    std::vector<PayRow> rows(n);
    for (int r = 0; r < n; ++r) {
      rows[r] = PayRow{combo1_[r]->currentIndex(), amounts_[0][r]->text(), amounts_[1][r]->text(),
                       amounts_[2][r]->text(), amounts_[3][r]->text()};
    }
    const auto failure = payPass(rows, page, reg_->work(), roster(), warikin(), force);
    for (int r = 0; r < n; ++r) {
      amounts_[0][r]->setText(rows[r].base);
      amounts_[1][r]->setText(rows[r].overtime);
      amounts_[2][r]->setText(rows[r].early);
      amounts_[3][r]->setText(rows[r].late);
    }
    if (!failure) break;
    if (platform_.messages.ask(failure->message, u8("注意"), Icon::Warning, Buttons::OkCancel) ==
        Answer::Cancel) {
      force = true;
      continue;
    }
    setBoxColours(amounts_[static_cast<int>(failure->field)][failure->row], kWrong, Rgb{});
    reg_->update_error = 1;
    return;
  }
  rebuildPageRecords(reg_->work(), reg_->names(), page);
  list2_->clear();
  list2_->addItems(reg_->work().records);
  writeJyoho();
  if (force) platform_.messages.show(Notice{u8("確認"), Icon::Warning, forcedDefaultsMessage()});
}

void Member::changePage(bool next) {
  if (refuse(reg_->pageRefusal(next))) return;
  nextOrPrevious(next);
}

void Member::nextOrPrevious(bool next) {
  reg_->update_error = 0;
  rowUpdate();
  if (reg_->update_error == 1) return;
  reg_->hyoji = reg_->pageAfter(next);
  fillGrid();
  resetColumnColours();
}

void Member::settingsUpdate() {
  if (const int code = bandCheck(); code != 0) platform_.messages.show(warning(bandMessage(code)));
  writeJyoho();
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
    if (reg_->update_error == 1) return;
  }
}

void Member::printPersonalInfo() {
  if (list2_->count() == 0) {
    platform_.messages.show(
        warning(u8("印刷するデータがありません。情報を入力してから印刷してください。")));
    return;
  }
  if (platform_.messages.ask(u8("個人情報の印刷を実行します。プリンターの準備はＯＫですか？"),
                             u8("注意"), Icon::Warning, Buttons::OkCancel) != Answer::Ok)
    return;
  QStringList records;
  for (int i = 0; i < list2_->count(); ++i) records.append(list2_->item(i)->text());
  Printer& printer = platform_.printer;
  printer.discardDocument();
  printLines(printer.beginDocument(false), personalInfoLines(records));
  printer.endDocument();
}

void Member::closeEvent(QCloseEvent* event) {
  if (reg_ && takeOverRecords(reg_->work(), roster())) {
    if (platform_.messages.ask(closingQuestion(), u8("注意"), Icon::Warning, Buttons::YesNo) !=
        Answer::Yes) {
      event->ignore();
      return;
    }
    platform_.messages.show(warning(closingWarning()));
  }
  event->accept();
}

void Member::keyPressEvent(QKeyEvent* event) {
  if (!closeOnEscape(this, event)) QWidget::keyPressEvent(event);
}

}  // namespace narabe::ui
