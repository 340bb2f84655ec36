/*
 * Builds the main window's face and keeps it in step with the session. The constructor lays out a
 * white surface with three day panels, each with date and weekday boxes, eight blue and eight red
 * name boxes with their slot buttons, and a day picture, then wires the pictures' mouse signals to
 * the panel handlers and buttons and menus to windows created on first use. Session::changed
 * drives sessionChanged, which refreshes only what its flags name. load(), selectStore() and
 * closeEvent() pass fatal notices to abandon(), which marks the session closing so later closes
 * are accepted without a question.
 */
#include "ui/main/form1.h"

#include <QKeySequence>
#include "core/atomicfile.h"
#include "core/paths.h"
#include "core/workfiles.h"
#include "help/help.h"
#include "printing/daypicture.h"
#include "store/storefile.h"
#include "ui/common/look.h"
#include "ui/common/picturebox.h"
#include "ui/copy/copy.h"
#include "ui/files/files.h"
#include "ui/headcount/form2.h"
#include "ui/help/helpwindow.h"
#include "ui/main/clears.h"
#include "ui/main/hitojyoho.h"
#include "ui/main/kinmu.h"
#include "ui/main/opening.h"
#include "ui/main/slotbutton.h"
#include "ui/member/member.h"
#include "ui/options/ichinichi.h"
#include "ui/print/form3.h"
#include "ui/summary/yobisyukei.h"
#include "ui/timeinput/timeinputb.h"
#include "ui/week/caren.h"
#include "ui/week/weekset.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace narabe::ui {

namespace {

// Each table is indexed by panel p, 0 top to 2 bottom; panels lie 2400 twips apart, e.g. p = 1
// puts its picture at 720 + 2400 = 3120.
constexpr int kBoxRow[3] = {400, 2800, 5200};
constexpr int kRightBoxRow[3] = {400, 2820, 5200};
constexpr int kCaptionRow[3] = {405, 2805, 5205};
constexpr int kPictureY[3] = {720, 3120, 5520};
// Object names of each panel's widgets, indexed by p; buildPanel appends _i to the per-row names.
const char* const kPictureName[3] = {"Picture3", "Picture2", "Picture1"};
const char* const kDateLeft[3] = {"Text9", "Text1", "Text5"};
const char* const kWeekdayLeft[3] = {"Text10", "Text2", "Text38"};
const char* const kDateRight[3] = {"Text3", "Text25", "Text12"};
const char* const kWeekdayRight[3] = {"Text4", "Text26", "Text14"};
const char* const kBlueColumn[3] = {"Text7", "Text30", "Text40"};
const char* const kRedColumn[3] = {"Text17", "Text27", "Text8"};
const char* const kBlueButtons[3] = {"Command1", "Command17", "Command3"};
const char* const kRedButtons[3] = {"Command2", "Command20", "Command4"};

const Rgb kDateBack{255, 224, 192};
const Rgb kWeekdayBack{192, 255, 255};

// The white window face with its frame and the grey hour lines.
class Surface : public QWidget {
 public:
  explicit Surface(Form1& form) : QWidget(&form), form_(form) {}

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    // Positions arrive in pixels and reach Form1 in twips, the unit of every layout figure here.
    form_.windowPressed(e->button(), e->position() * kTwipsPerPixel);
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    form_.windowMoved(e->buttons(), e->position() * kTwipsPerPixel);
  }
  void mouseReleaseEvent(QMouseEvent*) override { form_.windowReleased(); }

  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QPen(QColor(128, 128, 128), 1));
    // 25 grey hour lines, from x = 1455 to 1455 + 24 × 360 = 10095, down through all three panels
    // from y 360 to 7560.
    for (int x = 1455; x <= 10120; x += 360) painter.drawLine(px(x), px(360), px(x), px(7560));
    painter.setPen(QPen(Qt::black, 2));
    painter.drawLine(px(120), px(360), px(120), px(7560));
    painter.drawLine(px(11440), px(360), px(11440), px(7560));
    // Horizontal frame lines at the panels' edges, 2400 twips apart.
    for (int y : {360, 2760, 5160, 7560}) painter.drawLine(px(120), px(y), px(11440), px(y));
    // The hour boxes, over the hour lines, as a label with its background
    // draws them: 75 label widgets held 0.2 MB.
    painter.setFont(designFont(msGothic(), 9));
    painter.setPen(Qt::black);
    // Drawn after the lines so the yellow boxes cover them; caption i goes into box i of each
    // panel.
    for (int p = 0; p < 3; ++p) {
      for (int i = 0; i <= 24; ++i) {
        const QRect box = Form1::hourBox(p, i);
        painter.fillRect(box, QColor(255, 255, 0));
        painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextForceLeftToRight,
                         form_.hourCaptions()[i]);
      }
    }
  }

 private:
  Form1& form_;
};

QLineEdit* box(QWidget* parent, const QString& name, QRect place, Rgb back, Rgb text,
               const QFont& font, bool readOnly) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setGeometry(place);
  edit->setFont(font);
  edit->setReadOnly(readOnly);
  edit->setTextMargins(0, 0, 0, 0);
  setBoxColours(edit, back, text);
  return edit;
}

// The fixed grid of a day picture, over the drawing: black row lines and
// grey hour lines.
void paintDayGrid(QPainter& painter) {
  painter.setPen(QPen(Qt::black, 1));
  // Seven lines at 240-twip steps split the 1920-twip height into eight rows, one per name box
  // row.
  for (int y = 240; y <= 1680; y += 240) painter.drawLine(0, px(y), px(8640), px(y));
  painter.setPen(QPen(QColor(192, 192, 192), 1));
  // Lines at 360k for k 1..23 split 8640 twips into 24 hours of 360 twips each, matching the hour
  // boxes that step by 360 from the picture's left edge at 1440.
  for (int k = 1; k <= 23; ++k) painter.drawLine(px(360 * k), 0, px(360 * k), px(1920));
}

}  // namespace

Form1::Form1(Session& session, const Platform& platform, QWidget* parent)
    : QWidget(parent),
      platform_(platform),
      session_(session),
      helpPages_(helpFolder()),
      hourLists_(narabe::hourLists(0.0f)) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(programTitle());

  auto* surface = new Surface(*this);
  surface->setObjectName(QStringLiteral("surface"));
  // A fixed size in twips; setFixedSize(sizeHint()) at the end adds the menu bar's height.
  surface->setFixedSize(px(11520), px(8235));
  surface_ = surface;
  menuBar_ = new QMenuBar(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // setMenuBar places the menu bar above the surface without taking a layout slot.
  layout->setMenuBar(menuBar_);
  layout->addWidget(surface);

  auto* label8 = new QLabel(u"　シフト勤務表"_s, surface);
  label8->setObjectName(QStringLiteral("Label8"));
  label8->setFont(captionFont(msPMincho(), 12, true, true));
  setColours(label8, Rgb{192, 255, 255}, Rgb{128, 0, 0});
  label8->adjustSize();
  label8->move(px(480), px(45));

  text6_ = box(surface, QStringLiteral("Text6"), twipsRect(2640, 30, 855, 290), Rgb{192, 255, 192},
               Rgb{0, 0, 0}, designFont(msGothic(), 9), true);
  text6_->setAlignment(Qt::AlignCenter);
  text6_->setText(u"店舗１"_s);

  // Panels, buttons and menus must exist before the findChild lookups below, which fetch buttons
  // and actions by object name.
  for (int p = 0; p < 3; ++p) buildPanel(surface, p);
  buildButtons(surface);
  buildMenus();
  popup_ = new HitoJyoho(this);
  kinmu_ = new Kinmu(this);
  for (int p = 0; p < 3; ++p) {
    PictureBox* picture = panels_[p].picture;
    // Each lambda captures its panel index p, so one set of handlers serves all three pictures.
    connect(picture, &PictureBox::pressed, this,
            [this, p](Qt::MouseButton b, QPointF at) { panelPressed(p, b, at); });
    connect(picture, &PictureBox::moved, this,
            [this, p](Qt::MouseButtons b, QPointF at) { panelMoved(p, b, at); });
    connect(picture, &PictureBox::released, this,
            [this, p](Qt::MouseButton b, QPointF at) { panelReleased(p, b, at); });
    connect(picture, &PictureBox::doubleClicked, this, [this, p] { panelDoubleClicked(p); });
  }
  // Opens the time input dialog, created on first use by timeInput(), for the clicked panel, lane
  // and row.
  connect(this, &Form1::slotClicked, this,
          [this](int p, Lane lane, int row) { timeInput()->openFor(p, lane, row); });
  // The member and summary windows are built when first opened: a start
  // shows neither.
  findChild<QPushButton*>(QStringLiteral("Command9"))->setEnabled(true);
  connect(findChild<QPushButton*>(QStringLiteral("Command9")), &QPushButton::clicked, this,
          [this] { memberWindow()->openFromMain(); });
  QAction* memberMenu = findChild<QAction*>(QStringLiteral("mnu_sosa_mem"));
  memberMenu->setEnabled(true);
  connect(memberMenu, &QAction::triggered, this, [this] { memberWindow()->openFromMain(); });
  const struct {
    const char* button;
    const char* menu;
  } summaries[2] = {{"Command12_0", "mnu_sousa_yobi"}, {"Command12_1", "mnu_sosa_kojin"}};
  // Modes 0 and 1 open the same summary window in its two modes, each from a button and a menu
  // action.
  for (int mode = 0; mode < 2; ++mode) {
    auto* b = findChild<QPushButton*>(QString::fromLatin1(summaries[mode].button));
    auto* a = findChild<QAction*>(QString::fromLatin1(summaries[mode].menu));
    b->setEnabled(true);
    a->setEnabled(true);
    connect(b, &QPushButton::clicked, this, [this, mode] { summaryWindow()->openMode(mode); });
    connect(a, &QAction::triggered, this, [this, mode] { summaryWindow()->openMode(mode); });
  }
  buildWindows();
  ichi();
  updateUndoActions();
  // Taken once every child exists, so the window keeps the size of its full contents.
  setFixedSize(sizeHint());
  // Connected last, so no change notice reaches a half-built window.
  connect(&session_, &Session::changed, this, &Form1::sessionChanged);
}

void Form1::sessionChanged(unsigned what) {
  if (what & Session::WholeStore) text6_->setText(session_.storeCaption());
  // Option changes rebuild the hour lists and captions through ichi().
  if (what & (Session::WholeStore | Session::Options)) ichi();
  // Date and view changes redraw all three panels; other flags only refresh the undo and redo
  // actions below.
  if (what & (Session::WholeStore | Session::View | Session::Dates)) {
    showPanels();
    redrawAll();
  }
  updateUndoActions();
}

Form1::~Form1() = default;

QRect Form1::hourBox(int p, int i) {
  // Box i sits at the left edge of hour i of a picture starting at x 1440: i = 2 on panel 1 gives
  // a 255-twip square at (2160, 2805).
  return twipsRect(1440 + 360 * i, kCaptionRow[p], 255, 255);
}

void Form1::buildPanel(QWidget* surface, int p) {
  Panel& panel = panels_[p];
  const QFont plain = designFont(msGothic(), 9);
  const QFont weekdayFont = captionFont(msPGothic(), 11.25, true);
  const QFont nameFont = designFont(msGothic(), 9, true);
  const auto name = [](const char* base) { return QString::fromLatin1(base); };
  const auto element = [](const char* base, int i) {
    return QStringLiteral("%1_%2").arg(QLatin1String(base)).arg(i);
  };

  panel.dateLeft = box(surface, name(kDateLeft[p]), twipsRect(240, kBoxRow[p], 615, 270), kDateBack,
                       {}, plain, true);
  panel.weekdayLeft = box(surface, name(kWeekdayLeft[p]), twipsRect(840, kBoxRow[p], 375, 270),
                          kWeekdayBack, {}, weekdayFont, true);
  panel.dateRight = box(surface, name(kDateRight[p]), twipsRect(10360, kRightBoxRow[p], 615, 270),
                        kDateBack, {}, plain, true);
  panel.weekdayRight =
      box(surface, name(kWeekdayRight[p]), twipsRect(10960, kRightBoxRow[p], 375, 270),
          kWeekdayBack, {}, weekdayFont, true);
  for (QLineEdit* e : {panel.dateLeft, panel.weekdayLeft, panel.dateRight, panel.weekdayRight})
    e->setAlignment(Qt::AlignCenter);

  const int pictureY = kPictureY[p];
  // The top panel's red buttons sit 90 twips below their row, the others 120.
  const int redOffset = p == 0 ? 90 : 120;
  for (int i = 0; i < kRows; ++i) {
    // Rows are 240 twips apart like the picture's grid, so box row i lines up with picture row i;
    // p = 1, i = 3 gives y = 3120 + 720 = 3840.
    const int y = pictureY + 240 * i;
    panel.blue[i] = box(surface, element(kBlueColumn[p], i), twipsRect(240, y, 975, 270),
                        Rgb{192, 255, 255}, Rgb{0, 0, 192}, nameFont, false);
    panel.red[i] = box(surface, element(kRedColumn[p], i), twipsRect(10380, y, 975, 270),
                       Rgb{255, 192, 255}, Rgb{128, 0, 0}, nameFont, false);
    panel.blueButtons[i] = new SlotButton(Rgb{0, 0, 255}, surface);
    panel.blueButtons[i]->setObjectName(element(kBlueButtons[p], i));
    panel.blueButtons[i]->setGeometry(twipsRect(1200, y, 255, 180));
    // Slot buttons count rows from 1, so array row i is row i + 1 in slotClicked.
    connectSlotButton(panel.blueButtons[i], p, Lane::Blue, i + 1);
    panel.redButtons[i] = new SlotButton(Rgb{255, 0, 0}, surface);
    panel.redButtons[i]->setObjectName(element(kRedButtons[p], i));
    panel.redButtons[i]->setGeometry(twipsRect(10140, y + redOffset, 255, 180));
    connectSlotButton(panel.redButtons[i], p, Lane::Red, i + 1);
  }

  // 8640 × 1920 twips on screen, drawn in the picture's own units kDayUserWidth × kDayUserHeight,
  // which the panel mouse handlers receive.
  panel.picture = new PictureBox(px(8640), px(1920), kDayUserWidth, kDayUserHeight, surface);
  panel.picture->setObjectName(name(kPictureName[p]));
  panel.picture->move(px(1440), px(pictureY));
  panel.picture->setOverlay(paintDayGrid);
}

bool Form1::load() {
  // splash_ is a QPointer, so a splash already gone reads as null and is skipped.
  if (splash_) splash_->stopTimer();
  const Notify notify = [this](const Notice& n) { platform_.messages.show(n); };
  const StartupLoad loaded = session_.load(notify);
  // A fatal load leaves the window as it was; abandon ends the program.
  if (loaded.fatal) {
    abandon(*loaded.fatal);
    return false;
  }
  ichi();
  showPanels();
  // The time input dialog exists only if it was opened; its line-input state is reset for the
  // loaded store.
  if (timeInput_) {
    timeInput_->t_load_now = 0;
    timeInput_->setLineInput(false);
  }
  text6_->setText(session_.storeCaption());
  redrawAll();
  updateUndoActions();
  return true;
}

void Form1::abandon(const Notice& notice) {
  platform_.messages.show(notice);
  // Marked closing before the windows close, so closeEvent accepts each close without asking.
  session_.setClosing();
  closeOtherWindows();
  emit abandoned();
}

bool Form1::selectStore(int k) {
  // The dialog holds the old store's slot; nothing of it may reach the new one.
  closeWindows({"timeinputb"});
  const StoreSwitch change = session_.selectStore(k);
  if (change.fatal) {
    abandon(*change.fatal);
    return false;
  }
  // Notices are shown whether or not the switch happened; the return value tells the caller which.
  for (const Notice& message : change.messages) platform_.messages.show(message);
  return change.switched;
}

void Form1::closeOtherWindows() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    // Form1 itself stays open; hidden windows are skipped.
    if (w != this && w->isVisible()) w->close();
  }
}

void Form1::closeEvent(QCloseEvent* event) {
  // Set by abandon or by a confirmed close below, so a later close goes through without questions.
  if (session_.closing()) {
    event->accept();
    return;
  }
  const Answer answer = platform_.messages.ask(u"プログラムを終了します。大丈夫ですか？"_s,
                                               u"注意"_s, Icon::Warning, Buttons::YesNo);
  if (answer != Answer::Yes) {
    event->ignore();
    return;
  }
  // Every store is filed and store 1 is loaded, so that the next start
  // begins with it. A write that fails keeps the program open, so that
  // nothing in memory is lost; the user can make room and close again.
  const StoreSwitch toFirst = session_.fileEveryStore();
  // This close event is ignored; abandon ends the program through abandoned() instead.
  if (toFirst.fatal) {
    event->ignore();
    abandon(*toFirst.fatal);
    return;
  }
  const QList<Notice>& failures = toFirst.messages;
  // Any failure, or a switch to store 1 that did not happen, keeps the window open after showing
  // the failures.
  if (!toFirst.switched || !failures.isEmpty()) {
    for (const Notice& failure : failures) platform_.messages.show(failure);
    event->ignore();
    return;
  }
  // Marked closing first so the windows closed next, and this one, are accepted without asking;
  // shutDown follows once everything is closed.
  session_.setClosing();
  closeOtherWindows();
  event->accept();
  emit shutDown();
}

}  // namespace narabe::ui
