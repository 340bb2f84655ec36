#include "ui/main/form1.h"

#include "core/dates.h"
#include "core/paths.h"
#include "ui/common/look.h"
#include "ui/common/picturebox.h"
#include "ui/main/opening.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>

namespace narabe::ui {

namespace {

QString u8(const char* text) {
  return QString::fromUtf8(text);
}

// Day pictures: 8640 x 1920 twips of client, 8544.53 x ~1946 drawing units.
constexpr double kPictureUserWidth = 8544.53;
constexpr double kPictureUserHeight = 1920.0 / 0.9868421;

constexpr int kBoxRow[3] = {400, 2800, 5200};
constexpr int kRightBoxRow[3] = {400, 2820, 5200};
constexpr int kPictureY[3] = {720, 3120, 5520};
const char* const kPictureName[3] = {"Picture3", "Picture2", "Picture1"};
const char* const kDateLeft[3] = {"Text9", "Text1", "Text5"};
const char* const kWeekdayLeft[3] = {"Text10", "Text2", "Text38"};
const char* const kDateRight[3] = {"Text3", "Text25", "Text12"};
const char* const kWeekdayRight[3] = {"Text4", "Text26", "Text14"};
const char* const kBlueColumn[3] = {"Text7", "Text30", "Text40"};
const char* const kRedColumn[3] = {"Text17", "Text27", "Text8"};

const Rgb kDateBack{255, 224, 192};
const Rgb kWeekdayBack{192, 255, 255};
const Rgb kBlueNameBack{192, 255, 255};
const Rgb kBlueNameText{0, 0, 192};
const Rgb kRedNameBack{255, 192, 255};
const Rgb kRedNameText{128, 0, 0};

Rgb weekdayColour(int d) {
  if (d == 0) return Rgb{255, 0, 0};
  if (d == 6) return Rgb{0, 0, 255};
  return Rgb{0, 0, 0};
}

// The white window face with its frame and the grey hour lines.
class Surface : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QPen(QColor(128, 128, 128), 1));
    for (int k = 0; k <= 24; ++k) {
      const int x = px(1455 + 360 * k);
      if (x > px(10120)) break;
      painter.drawLine(x, px(360), x, px(7560));
    }
    painter.setPen(QPen(Qt::black, 2));
    painter.drawLine(px(120), px(360), px(120), px(7560));
    painter.drawLine(px(11440), px(360), px(11440), px(7560));
    for (int y : {360, 2760, 5160, 7560}) painter.drawLine(px(120), px(y), px(11440), px(y));
  }
};

void setTextColour(QLineEdit* edit, Rgb back, Rgb text) {
  edit->setStyleSheet(
      QStringLiteral("QLineEdit { background-color: rgb(%1,%2,%3); color: rgb(%4,%5,%6);"
                     " border: 1px solid rgb(128,128,128); padding: 0px; }")
          .arg(back.r)
          .arg(back.g)
          .arg(back.b)
          .arg(text.r)
          .arg(text.g)
          .arg(text.b));
}

QLineEdit* box(QWidget* parent, const QString& name, QRect place, Rgb back, Rgb text,
               const QFont& font, bool readOnly) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setGeometry(place);
  edit->setFont(font);
  edit->setReadOnly(readOnly);
  edit->setFrame(true);
  edit->setTextMargins(0, 0, 0, 0);
  setTextColour(edit, back, text);
  return edit;
}

// The fixed grid of a day picture, over the drawing: black row lines and
// grey hour lines.
void paintDayGrid(QPainter& painter) {
  painter.setPen(QPen(Qt::black, 1));
  for (int y = 240; y <= 1680; y += 240) painter.drawLine(0, px(y), px(8640), px(y));
  painter.setPen(QPen(QColor(192, 192, 192), 1));
  for (int k = 1; k <= 23; ++k) painter.drawLine(px(360 * k), 0, px(360 * k), px(1920));
}

}  // namespace

Form1::Form1(const Platform& platform, QString programFolder, QWidget* parent)
    : QMainWindow(parent),
      platform_(platform),
      programFolder_(std::move(programFolder)),
      dataDir_(dataDirOf(programFolder_)) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(programTitle());

  auto* surface = new Surface(this);
  surface->setObjectName(QStringLiteral("surface"));
  surface->setFixedSize(px(11520), px(8235));
  setCentralWidget(surface);

  auto* label8 = new QLabel(u8("　シフト勤務表"), surface);
  label8->setObjectName(QStringLiteral("Label8"));
  label8->setFont(designFont(msPMincho(), 12, true, true));
  setColours(label8, Rgb{192, 255, 255}, Rgb{128, 0, 0});
  label8->adjustSize();
  label8->move(px(480), px(45));

  text6_ = box(surface, QStringLiteral("Text6"), twipsRect(2640, 30, 855, 290), Rgb{192, 255, 192},
               Rgb{0, 0, 0}, designFont(msGothic(), 9), true);
  text6_->setAlignment(Qt::AlignCenter);
  text6_->setText(u8("店舗１"));

  buildPanels(surface);

  auto* command5 = new QPushButton(u8("終了"), surface);
  command5->setObjectName(QStringLiteral("Command5"));
  command5->setGeometry(twipsRect(10560, 7680, 855, 375));
  connect(command5, &QPushButton::clicked, this, &QWidget::close);

  QMenu* file = menuBar()->addMenu(u8("ファイル"));
  file->setObjectName(QStringLiteral("mnu_file"));
  QAction* end = file->addAction(u8("終了"));
  end->setObjectName(QStringLiteral("mnu_file_end"));
  connect(end, &QAction::triggered, this, &QWidget::close);

  setFixedSize(sizeHint());
}

Form1::~Form1() = default;

void Form1::buildPanels(QWidget* surface) {
  for (int p = 0; p < 3; ++p) buildPanel(surface, p);
}

void Form1::buildPanel(QWidget* surface, int p) {
  Panel& panel = panels_[p];
  const QFont plain = designFont(msGothic(), 9);
  const QFont weekdayFont = designFont(msPGothic(), 11.25, true);
  const QFont nameFont = designFont(msGothic(), 9, true);

  panel.dateLeft = box(surface, QString::fromLatin1(kDateLeft[p]),
                       twipsRect(240, kBoxRow[p], 615, 270), kDateBack, {}, plain, true);
  panel.weekdayLeft =
      box(surface, QString::fromLatin1(kWeekdayLeft[p]), twipsRect(840, kBoxRow[p], 375, 270),
          kWeekdayBack, {}, weekdayFont, true);
  panel.dateRight = box(surface, QString::fromLatin1(kDateRight[p]),
                        twipsRect(10360, kRightBoxRow[p], 615, 270), kDateBack, {}, plain, true);
  panel.weekdayRight =
      box(surface, QString::fromLatin1(kWeekdayRight[p]),
          twipsRect(10960, kRightBoxRow[p], 375, 270), kWeekdayBack, {}, weekdayFont, true);
  for (QLineEdit* e : {panel.dateLeft, panel.weekdayLeft, panel.dateRight, panel.weekdayRight})
    e->setAlignment(Qt::AlignCenter);

  for (int i = 0; i < 8; ++i) {
    const int y = kPictureY[p] + 240 * i;
    panel.blue[i] = box(surface, QStringLiteral("%1_%2").arg(QLatin1String(kBlueColumn[p])).arg(i),
                        twipsRect(240, y, 975, 270), kBlueNameBack, kBlueNameText, nameFont, false);
    panel.red[i] = box(surface, QStringLiteral("%1_%2").arg(QLatin1String(kRedColumn[p])).arg(i),
                       twipsRect(10380, y, 975, 270), kRedNameBack, kRedNameText, nameFont, false);
  }

  panel.picture =
      new PictureBox(px(8640), px(1920), kPictureUserWidth, kPictureUserHeight, surface);
  panel.picture->setObjectName(QString::fromLatin1(kPictureName[p]));
  panel.picture->move(px(1440), px(kPictureY[p]));
  panel.picture->setOverlay(paintDayGrid);
}

void Form1::showPanels() {
  const NameArray names = store_.week.f_mem_set();
  for (int p = 0; p < 3; ++p) {
    const int d = (scr_no + p) % kDays;
    Panel& panel = panels_[p];
    const QString date = monthDayLabel(store_.week.dayDate(d));
    panel.dateLeft->setText(date);
    panel.dateRight->setText(date);
    for (QLineEdit* e : {panel.weekdayLeft, panel.weekdayRight}) {
      e->setText(weekdayChar(d));
      setTextColour(e, kWeekdayBack, weekdayColour(d));
    }
    for (int i = 0; i < kRows; ++i) {
      panel.blue[i]->setText(names[d * kSlotsPerDay + i]);
      panel.red[i]->setText(names[d * kSlotsPerDay + kRows + i]);
    }
  }
}

void Form1::load() {
  if (splash_) splash_->stopTimer();
  const Notify notify = [this](const Notice& n) { platform_.messages.show(n); };
  loadWorkingStore(dataDir_, store_, notify, true);
  scr_no = 0;
  showPanels();
  centreHorizontallyAtTop(this);
  now_scr = 0;
  tenpo_no = 0;
  text6_->setText(u8("店舗１"));
  for (const Panel& panel : panels_) panel.picture->canvas().clear();
}

void Form1::report(const std::optional<Notice>& failure) {
  if (failure) platform_.messages.show(*failure);
}

void Form1::closeOtherWindows() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w != this && w->isVisible()) w->close();
  }
}

void Form1::closeEvent(QCloseEvent* event) {
  if (closing_) {
    event->accept();
    return;
  }
  const Answer answer = platform_.messages.ask(u8("プログラムを終了します。大丈夫ですか？"),
                                               u8("注意"), Icon::Warning, Buttons::YesNo);
  if (answer != Answer::Yes) {
    event->ignore();
    return;
  }
  const QList<Notice> failures = saveWorkingStore(dataDir_, store_);
  if (!failures.isEmpty()) {
    // Ending now would lose what could not be written; stay open so that the
    // user can make room or fix the folder and close again.
    for (const Notice& failure : failures) platform_.messages.show(failure);
    event->ignore();
    return;
  }
  closing_ = true;
  closeOtherWindows();
  event->accept();
  emit shutDown();
}

}  // namespace narabe::ui
