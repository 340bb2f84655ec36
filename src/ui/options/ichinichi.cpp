/*
 * Builds and runs the options window: day start hour, print style, time unit, overtime method, a
 * three-row pay formula, rounding, bounds and a trial calculation. openMode fills the controls
 * from the store's options and enables only the group its mode edits; in the other-settings mode
 * enableChain further gates the formula group. decide turns the controls into options through
 * applyOptions, shows its messages, writes the returned texts back and hands the options to the
 * session. trial decides first, then computes from the stored options. An undo or redo refills an
 * open window.
 */
#include "ui/options/ichinichi.h"

#include "core/widths.h"
#include "platform/printer.h"
#include "session/session.h"
#include "ui/common/controls.h"
#include "ui/common/look.h"
#include "ui/common/mainview.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace narabe::ui {

namespace {

// A group of option buttons stacked 330 twips apart, ids 0, 1, 2, ...
QButtonGroup* options(QGroupBox* parent, const QString& baseName,
                      std::initializer_list<const char*> captions, bool numbered, int firstId) {
  auto* group = new QButtonGroup(parent);
  // Exclusive, so at most one option in the group is checked at a time.
  group->setExclusive(true);
  int i = 0;
  for (const char* caption : captions) {
    auto* b = new QRadioButton(QString::fromUtf8(caption), parent);
    // Numbered groups name buttons Option1_0, Option1_1 and so on; the others give
    // Option(firstId+i), e.g. the rounding group gives Option6 to Option8.
    b->setObjectName(numbered ? QStringLiteral("%1_%2").arg(baseName).arg(i)
                              : QStringLiteral("Option%1").arg(firstId + i));
    b->setGeometry(twipsRect(240, 300 + 330 * i, 2040, 300));
    b->setFont(designFont(msGothic(), 9));
    // Ids are 0-based within each group whatever firstId is, so checkedId gives 0 and up, or -1
    // with nothing checked.
    group->addButton(b, i);
    ++i;
  }
  return group;
}

QComboBox* list(QWidget* parent, const QString& name, QRect place, const QStringList& items) {
  auto* c = new DropDown(parent);
  c->setObjectName(name);
  c->setGeometry(place);
  c->setFont(designFont(msGothic(), 9));
  c->setEditable(false);  // drop-down lists: no typed text reaches the options
  c->addItems(items);
  return c;
}

QLineEdit* valueBox(QWidget* parent, const char* name, QRect place) {
  QLineEdit* e = edit(parent, name, place, false);
  e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return e;
}

void select(QButtonGroup* group, int id) {
  // An id with no button, such as -1, leaves the group's checked option as it was.
  if (QAbstractButton* b = group->button(id)) b->setChecked(true);
}

}  // namespace

Ichinichi::Ichinichi(Session& session, MainView& view, const Platform& platform)
    : SubWindow(session, view, platform,
                {"ichinichi", u"オプションの設定"_s, 7920, 7080, Fill::Sheet, Rgb{255, 255, 192}}) {
  build();
  // An undo or a redo: the open window shows the options as they are now.
  connect(&session_, &Session::changed, this, [this](unsigned what) {
    if ((what & Session::Undone) && isVisible()) fill(controlsOf(session_.store().options));
  });
}

void Ichinichi::build() {
  label(this, "Label1_0", "一日の始まりを", twipsRect(360, 270, 1500, 300));
  QStringList hours;
  for (int h = 0; h < 24; ++h)
    hours.append(toFullWidth(QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0'))));
  combo1_ = list(this, QStringLiteral("Combo1"), twipsRect(1860, 210, 900, 330), hours);
  label(this, "Label1_1", "時に設定する。", twipsRect(2880, 270, 1800, 300));

  QGroupBox* frame1 = frame(this, "Frame1", "印刷ボタンの設定", twipsRect(240, 720, 2400, 1380));
  insatsu_ =
      options(frame1, QStringLiteral("Option1"), {"通常の印刷", "小さめ印刷", "簡易印刷"}, true, 0);
  QGroupBox* frame2 = frame(this, "Frame2", "注意", twipsRect(2760, 720, 4920, 1380));
  const char* const notes[2] = {
      "・一日の始まりを変更しても勤務データは自動的には変更されま　せん。変更後の時間に合わせて入力"
      "し直して下さい。",
      "・「早朝」の時間帯のうち、一日の始まりより早い時間帯の分は　「早朝」の分としては計上されま"
      "せん。"};
  for (int i = 0; i < 2; ++i) {
    QLabel* note = label(frame2, "", notes[i], twipsRect(120, 270 + 540 * i, 4680, 540));
    note->setObjectName(QStringLiteral("Label2_%1").arg(i));
    note->setWordWrap(true);
  }

  QGroupBox* frame3 = frame(this, "Frame3", "時間単位", twipsRect(240, 2220, 2400, 1020));
  // Not numbered, so the base name goes unused.
  tani_ = options(frame3, QString(), {"１５分", "３０分"}, false, 2);
  QGroupBox* frame5 = frame(this, "Frame5", "時間外の設定", twipsRect(2760, 2220, 2400, 1020));
  warikin_ = options(frame5, QString(), {"割増率による。", "金額による。"}, false, 4);

  QGroupBox* frame4 = frame(this, "Frame4", "歩合給計算式", twipsRect(240, 3360, 7440, 1560));
  QStringList opTexts;
  for (int op = 0; op <= 4; ++op) opTexts.append(formulaOpText(op));
  const char* const rowLabels[3] = {"Ａ ＝ 売上", "Ｂ ＝　Ａ", " 歩合給 ＝　Ｂ"};
  for (int row = 0; row < 3; ++row) {
    // Rows sit 420 twips apart, and each holds two op/value pairs at x 2040 and 4680.
    const int y = 300 + 420 * row;
    QLabel* caption = label(frame4, "", rowLabels[row], twipsRect(240, y + 30, 1800, 300));
    caption->setObjectName(QStringLiteral("Label%1").arg(3 + row));
    // The last row's caption is kept so enableChain can rewrite it through label5Caption.
    if (row == 2) label5_ = caption;
    for (int k = 0; k < 2; ++k) {
      // Row-major index: row 0 uses 0 and 1, row 2 uses 4 and 5.
      const int i = 2 * row + k;
      const int x = 2040 + 2640 * k;
      ops_[i] =
          list(frame4, QStringLiteral("Combo%1").arg(2 + i), twipsRect(x, y, 900, 330), opTexts);
      values_[i] = valueBox(frame4, "", twipsRect(x + 960, y, 1440, 330));
      values_[i]->setObjectName(QStringLiteral("Text%1").arg(1 + i));
    }
  }

  QGroupBox* frame6 = frame(this, "Frame6", "１円未満の処理", twipsRect(240, 5040, 2400, 1380));
  miman_ = options(frame6, QString(), {"切り捨て", "切り上げ", "四捨五入"}, false, 6);

  QGroupBox* frame7 = frame(this, "Frame7", "上限／下限", twipsRect(2760, 5040, 2400, 1380));
  label(frame7, "Label6_0", "下限値", twipsRect(120, 390, 720, 300));
  text7_ = valueBox(frame7, "Text7", twipsRect(840, 330, 1080, 330));
  label(frame7, "", "円", twipsRect(1980, 390, 300, 300));
  label(frame7, "Label6_1", "上限値", twipsRect(120, 870, 720, 300));
  text8_ = valueBox(frame7, "Text8", twipsRect(840, 810, 1080, 330));
  label(frame7, "", "円", twipsRect(1980, 870, 300, 300));

  QGroupBox* frame8 =
      frame(this, "Frame8", "上記の式を用いて試算します。", twipsRect(5280, 5040, 2400, 1380));
  label(frame8, "Label6_2", "売上", twipsRect(120, 390, 600, 300));
  text9_ = valueBox(frame8, "Text9", twipsRect(720, 330, 1560, 330));
  label(frame8, "Label6_3", "歩合給", twipsRect(120, 810, 600, 300));
  text10_ = valueBox(frame8, "Text10", twipsRect(720, 750, 960, 330));
  command4_ = button(frame8, QStringLiteral("Command4"), "試算", twipsRect(1740, 750, 540, 330));
  connect(command4_, &QPushButton::clicked, this, &Ichinichi::trial);

  buttonRow(this, {
                      {"Command3", "印刷", twipsRect(3600, 6540, 1200, 420), [this] { print(); }},
                      {"Command1", "決定", twipsRect(4920, 6540, 1200, 420), [this] { decide(); }},
                      {"Command2", "閉じる", twipsRect(6240, 6540, 1200, 420), [this] { close(); }},
                  });
}

void Ichinichi::fill(const OptionControls& c) {
  combo1_->setCurrentIndex(c.dayStart);
  select(insatsu_, c.insatsu);
  select(tani_, c.tani);
  select(warikin_, c.warikin);
  select(miman_, c.miman);
  for (int i = 0; i < 6; ++i) {
    // An op outside 0..4 shows no choice rather than a wrong one.
    ops_[i]->setCurrentIndex(c.ops[i] >= 0 && c.ops[i] <= 4 ? c.ops[i] : -1);
    values_[i]->setText(c.operands[i]);
  }
  text7_->setText(c.lower);
  text8_->setText(c.upper);
}

OptionControls Ichinichi::controls() const {
  OptionControls c;
  c.dayStart = combo1_->currentIndex();
  // checkedId gives -1 when nothing in the group is checked.
  c.insatsu = insatsu_->checkedId();
  c.tani = tani_->checkedId();
  c.warikin = warikin_->checkedId();
  c.miman = miman_->checkedId();
  for (int i = 0; i < 6; ++i) {
    c.ops[i] = ops_[i]->currentIndex();
    c.operands[i] = values_[i]->text();
  }
  c.lower = text7_->text();
  c.upper = text8_->text();
  return c;
}

void Ichinichi::enableChain() {
  std::array<int, 6> ops{};
  for (int i = 0; i < 6; ++i) ops[i] = ops_[i]->currentIndex();
  // formulaChain decides from the chosen ops which op and value boxes take input and whether the
  // bounds, the trial and the rounding options do.
  const FormulaChain chain = formulaChain(ops);
  for (int i = 0; i < 6; ++i) {
    ops_[i]->setEnabled(chain.ops[i]);
    values_[i]->setEnabled(chain.values[i]);
  }
  for (QWidget* w :
       {static_cast<QWidget*>(text7_), static_cast<QWidget*>(text8_), static_cast<QWidget*>(text9_),
        static_cast<QWidget*>(text10_), static_cast<QWidget*>(command4_)})
    w->setEnabled(chain.rest);
  for (QAbstractButton* b : miman_->buttons()) b->setEnabled(chain.rest);
  label5_->setText(label5Caption(ops));
}

void Ichinichi::openMode(int mode) {
  closeWindows({"timeinputb", "copy", "Form2", "files", "member", "weekset", "yobisyukei", "help",
                "ichinichi"});
  fill(controlsOf(session_.store().options));
  // The trial boxes start at 0 on every opening.
  text9_->setText(QStringLiteral("0"));
  text10_->setText(QStringLiteral("0"));

  // Everything off, then what the mode edits.
  combo1_->setEnabled(mode == DaySettings);
  for (QAbstractButton* b : insatsu_->buttons()) b->setEnabled(mode == PrintSettings);
  const bool other = mode == OtherSettings;
  for (QButtonGroup* g : {tani_, warikin_})
    for (QAbstractButton* b : g->buttons()) b->setEnabled(other);
  if (other) {
    enableChain();
  } else {
    for (int i = 0; i < 6; ++i) {
      ops_[i]->setEnabled(false);
      values_[i]->setEnabled(false);
    }
    for (QWidget* w : {static_cast<QWidget*>(text7_), static_cast<QWidget*>(text8_),
                       static_cast<QWidget*>(text9_), static_cast<QWidget*>(text10_),
                       static_cast<QWidget*>(command4_)})
      w->setEnabled(false);
    for (QAbstractButton* b : miman_->buttons()) b->setEnabled(false);
  }
  // Centred only when not already shown, so a window that is open keeps its place.
  if (!isVisible()) centreOnScreen(this);
  raise();
  activateWindow();
}

void Ichinichi::decide() {
  // applyOptions works from the controls and the current options; its texts replace the typed
  // ones, so the boxes show what is stored.
  const AppliedOptions applied = applyOptions(controls(), session_.store().options);
  for (const Notice& message : applied.messages) platform_.messages.show(message);
  for (int i = 0; i < 6; ++i) values_[i]->setText(applied.operands[i]);
  text7_->setText(applied.lower);
  text8_->setText(applied.upper);
  reportAll(platform_, session_.setOptions(applied.options));
  // The formula gating is rerun from the ops now shown.
  enableChain();
}

void Ichinichi::trial() {
  // Deciding first makes the trial use the formula on screen, since trialOf reads the stored
  // options and not the controls.
  decide();
  const Trial t = trialOf(session_.store().options, text9_->text());
  if (t.message) platform_.messages.show(*t.message);
  text10_->setText(t.result);
}

void Ichinichi::print() {
  if (platform_.messages.ask(
          u"オプションの設定画面を印刷を実行します。プリンターの準備はＯＫですか？"
          "\r\n画面のイメージのまま印刷されます。"_s,
          u"注意"_s, Icon::Warning, Buttons::OkCancel) != Answer::Ok)
    return;
  // The window as shown, as wide as an A4 page allows.
  const QImage picture = grab().toImage();
  constexpr double kMargin = 300.0;
  const double width = kA4WidthTwips - 2 * kMargin;
  // Height keeps the picture's proportions: a picture 600 wide and 540 tall gets 0.9 × width; an
  // empty picture gets 0 instead of a division by zero.
  const double height = picture.width() > 0 ? width * picture.height() / picture.width() : 0.0;
  Canvas& page = platform_.printer.beginDocument(true);
  // The picture fills a twips rectangle starting one margin in from the top-left corner.
  page.image(kMargin, kMargin, kMargin + width, kMargin + height, picture);
  platform_.printer.endDocument();
}

}  // namespace narabe::ui
