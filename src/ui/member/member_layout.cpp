// The member window's controls at their places.
#include "members/paysettings.h"
#include "ui/common/controls.h"
#include "ui/common/look.h"
#include "ui/member/member.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace narabe::ui {

namespace {

// Grey background for the lists and name boxes, which only display.
const Rgb kLocked{224, 224, 224};

// Column x places and widths of the pay grid: Text2, Combo1, Text3 .. Text6.
constexpr int kGridX[6] = {240, 1560, 3000, 3960, 4800, 5640};
constexpr int kGridW[6] = {1260, 1440, 900, 780, 780, 780};
// Row r's top is 720 + 360r twips; row 9, for example, sits at 3960.
constexpr int kGridTop = 720;
constexpr int kRowStep = 360;

QListWidget* list(QWidget* parent, const char* name, QRect place, const QFont& font) {
  auto* l = new QListWidget(parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setGeometry(place);
  l->setFont(font);
  setColours(l, kLocked);
  return l;
}

QComboBox* combo(QWidget* parent, const QString& name, QRect place, const QStringList& items) {
  auto* c = new DropDown(parent);
  c->setObjectName(name);
  c->setGeometry(place);
  c->setFont(designFont(msGothic(), 9));
  c->addItems(items);
  // No item is chosen at first, so a blank row shows an empty combo until fillGrid sets one.
  c->setCurrentIndex(-1);
  return c;
}

}  // namespace

void Member::build() {
  auto* frame1 = frame(this, "Frame1", "メンバー登録／削除／変更", twipsRect(120, 240, 3015, 2415));
  label(frame1, "Label2", "    入力／変更", twipsRect(120, 360, 1560, 255));
  text1_ = edit(frame1, "Text1", twipsRect(240, 600, 1560, 300), false);
  struct {
    const char* name;
    const char* caption;
    int y;
    // A pointer to member, connected directly as the button's slot.
    void (Member::*slot)();
  } const buttons[] = {{"Command1", "登録", 240, &Member::registerMember},
                       {"Command3", "削除", 660, &Member::deleteMember},
                       {"Command2", " 変更選択", 1080, &Member::selectForChange},
                       {"Command4", "更新", 1500, &Member::renameMember},
                       {"Command10", "移動", 1920, &Member::moveMember}};
  // All five buttons share x 1920 and one size; y steps 420 twips from 240.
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
  // Closing goes through closeEvent, which may ask and keep the window open.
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
  // WageType values 0..3 in order, so a combo index equals the type's integer, which fillGrid and
  // rowUpdate rely on.
  for (int t = 0; t < 4; ++t) types.append(wageTypeListText(static_cast<WageType>(t)));
  for (int r = 0; r < kMembersPerPage; ++r) {
    const int y = kGridTop + kRowStep * r;
    // Name boxes are read-only; names change only through the rename command.
    text2_[r] = edit(pay, "", twipsRect(kGridX[0], y, kGridW[0], 315), true);
    text2_[r]->setObjectName(QStringLiteral("Text2_%1").arg(r));
    setBoxColours(text2_[r], kLocked, Rgb{});
    combo1_[r] = combo(pay, QStringLiteral("Combo1_%1").arg(r),
                       twipsRect(kGridX[1], y, kGridW[1] - 120, 315), types);
    for (int c = 0; c < 4; ++c) {
      QLineEdit* e = edit(pay, "", twipsRect(kGridX[2 + c], y, kGridW[2 + c], 315), false);
      // Column c of amounts_ is named Text(3+c)_r, e.g. the time-out box of row 2 is Text4_2.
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
    // Per band, f is the start hour, f+1 the end hour, f+2 the start minute and f+3 the end
    // minute; the early band uses 0..3, the late one 4..7.
    const int f = bands[b].first;
    label(pay, b == 0 ? "Label12_0" : "Label12_4", bands[b].caption,
          twipsRect(x, bands[b].y, 2400, 255));
    // The combos sit 300 twips below the band caption.
    const int y = bands[b].y + 300;
    // The early band offers the same hours at both ends; the late band has separate start and end
    // lists.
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
  label(pay, "Label5", "", twipsRect(x, 3780, 4300, 255))
      ->setText(designCaption("※入力後、更新ボタンをクリック　 のこと。", false));
  connect(
      button(pay, QStringLiteral("Command9"), "個人情報印刷", twipsRect(x + 2160, 4380, 2100, 360)),
      &QPushButton::clicked, this, &Member::printPersonalInfo);

  // Why undo waits: input typed here and not yet confirmed.
  status_ = label(pay, "Status", "※未確定の入力中は、元に戻す・やり直しは不可。",
                  twipsRect(x, 4065, 4300, 255));
  // The notice is red on the window colour and stays hidden until typing sets pending input.
  setColours(status_, Rgb{192, 255, 255}, Rgb{192, 0, 0});
  status_->hide();
  // Any user edit marks the window as holding input that is not yet confirmed.
  const auto typed = [this] { setPendingInput(true); };
  // findChildren reaches every edit box and combo built above, read-only ones included, so it must
  // run last. textEdited and activated fire only on user action, so the fills done by the program
  // never set pending input.
  for (QLineEdit* e : findChildren<QLineEdit*>()) connect(e, &QLineEdit::textEdited, this, typed);
  for (QComboBox* c : findChildren<QComboBox*>()) connect(c, &QComboBox::activated, this, typed);
}

}  // namespace narabe::ui
