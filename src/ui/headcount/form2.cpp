/*
 * Draws the headcount window: four rows, each with hour captions, date and weekday boxes on both
 * sides, a chart canvas and a shortfall line, for the weekday that the row shows. update draws the
 * current store only and sets wari to 0, while san_tenpo draws each store whose show_store flag is
 * 1 and sets wari to 1. Both set fuka_koshin to 1; opening and closing the window set it back to
 * 0. The print button and the session's change signal choose their path from these two values. The
 * day buttons move n_scr_no, and showRows turns it into the rows' weekdays; rowDay reads a row's
 * weekday back from its left weekday box, so drawing depends on showRows having run.
 */
#include "ui/headcount/form2.h"

#include "core/dates.h"
#include "options/hours.h"
#include "printing/daypicture.h"
#include "printing/headcountpage.h"
#include "session/session.h"
#include "store/storefile.h"
#include "ui/common/controls.h"
#include "ui/common/look.h"
#include "ui/common/mainview.h"
#include "ui/common/picturebox.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace narabe::ui {

namespace {

// Each row has a line for its shortfall under the chart.
constexpr int kCaptionY[4] = {405, 2340, 4280, 6200};
// Top of each row's chart in twips. The row's date box sits 240 below it, and its shortfall line
// sits 1290 below it.
constexpr int kChartY[4] = {720, 2640, 4560, 6480};
// Object names per row, from top to bottom; their numbering does not follow the row order.
const char* const kChartName[4] = {"Picture3", "Picture2", "Picture1", "Picture4"};
const char* const kDateLeft[4] = {"Text9", "Text1", "Text5", "Text6"};
const char* const kWeekdayLeft[4] = {"Text10", "Text2", "Text38", "Text7"};
const char* const kDateRight[4] = {"Text3", "Text25", "Text12", "Text8"};
const char* const kWeekdayRight[4] = {"Text4", "Text26", "Text14", "Text11"};
constexpr double kChartWidth = 8680;
constexpr double kChartHeight = 1260;

// The window face: white, the rows' frame and the grey hour lines, and the
// legend's three lines.
class Face : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  // Grey verticals at 1455, 10125 and every 360 twips from 1830 to 9750 (23 lines), a black frame
  // from 120 to 11445 across and 360 to 8040 down, row separators at 2280, 4200 and 6120, and
  // blue, red and black legend lines at 8160, 8310 and 8460.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(QPen(QColor(128, 128, 128), 1));
    std::vector<int> xs = {1455, 10125};
    for (int i = 0; i <= 22; ++i) xs.push_back(1830 + 360 * i);
    for (int x : xs) p.drawLine(px(x), px(360), px(x), px(8040));
    p.setPen(QPen(Qt::black, 2));
    p.drawRect(QRect(QPoint(px(120), px(360)), QPoint(px(11445), px(8040))));
    for (int y : {2280, 4200, 6120}) p.drawLine(px(120), px(y), px(11445), px(y));
    const QColor legend[3] = {QColor(0, 0, 255), QColor(255, 0, 0), QColor(0, 0, 0)};
    for (int i = 0; i < 3; ++i) {
      p.setPen(QPen(legend[i], 3));
      p.drawLine(px(4920), px(8160 + 150 * i), px(5640), px(8160 + 150 * i));
    }
  }
};

// A label that answers a click, as the legend's store names do.
class ClickLabel : public QLabel {
 public:
  ClickLabel(const QString& text, QWidget* parent, std::function<void()> onClick)
      : QLabel(text, parent), onClick_(std::move(onClick)) {
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  // Any mouse button press runs the callback.
  void mousePressEvent(QMouseEvent*) override { onClick_(); }

 private:
  std::function<void()> onClick_;
};

// Drawn over each chart: a light grey line for each of hours 1 to 23, 360 twips apart, and black
// lines at 240, 480, 720 and 960 twips, which split the 1200-twip height into five bands.
void paintChartGrid(QPainter& painter) {
  painter.setPen(QPen(QColor(192, 192, 192), 1));
  for (int h = 1; h <= 23; ++h) painter.drawLine(px(360 * h), 0, px(360 * h), px(1200));
  painter.setPen(QPen(Qt::black, 1));
  for (int y = 240; y <= 960; y += 240) painter.drawLine(0, px(y), px(8640), px(y));
}

Rgb rgbOf(int store) {
  const StoreColour c = storeColour(store);
  return Rgb{c.r, c.g, c.b};
}

}  // namespace

Form2::Form2(Session& session, MainView& view, const Platform& platform)
    : SubWindow(session, view, platform, {"Form2", u"人数割り当て"_s, 11805, 8625}) {
  // The dates and captions follow the week; counts already shown are
  // counted again.
  connect(&session_, &Session::changed, this, [this](unsigned what) {
    // Redraws only for week, options, whole-store or staffing changes, and only while the window
    // is visible. Counts are redrawn only when fuka_koshin is 1, through update or san_tenpo
    // according to wari.
    if (!(what & (Session::kWeek | Session::Options | Session::WholeStore | Session::Staffing)) ||
        !isVisible())
      return;
    showRows();
    if (fuka_koshin == 1) wari == 0 ? update() : san_tenpo();
  });
  build();
}

void Form2::build() {
  auto* face = new Face(this);
  face->setGeometry(rect());
  // The face goes behind every other child, which is built after it.
  face->lower();
  QLabel* title = label(this, "Label3", "　割り当て状況", twipsRect(240, 30, 2400, 300));
  title->setFont(captionFont(msPMincho(), 12, true, true));
  title->setStyleSheet(QStringLiteral("color: rgb(128,0,0);"));
  for (int row = 0; row < 4; ++row) buildRow(row);

  // k 0 and 1 step to the next or previous day, and k 2 to 8 pick Sunday to Saturday. dayButton
  // passes k to n_scr_after. Sunday is tinted pink and Saturday cyan.
  static const char* const days[9] = {"翌日", "前日", "日", "月", "火", "水", "木", "金", "土"};
  for (int k = 0; k < 9; ++k) {
    QPushButton* b = button(this, QStringLiteral("Command13_%1").arg(k), days[k],
                            twipsRect(4440 + 720 * k, 50, 615, 255));
    b->setFont(designFont(msGothic(), 9, true));
    if (k == 2) b->setStyleSheet(QStringLiteral("background-color: rgb(255,128,128);"));
    if (k == 8) b->setStyleSheet(QStringLiteral("background-color: rgb(128,255,255);"));
    connect(b, &QPushButton::clicked, this, [this, k] { dayButton(k); });
  }
  buttonRow(
      this,
      {
          {"Command3", "印刷", twipsRect(240, 8160, 975, 375), [this] { print(); }},
          {"Command4", "３店舗同時", twipsRect(7560, 8160, 1335, 375), [this] { allStores(); }},
          {"Command1", "更新", twipsRect(9240, 8160, 1095, 375), [this] { update(); }},
          {"Command2", "閉じる", twipsRect(10560, 8160, 1095, 375), [this] { close(); }},
      });

  const struct {
    const char* name;
    const char* caption;
    int y;
  } legend[3] = {
      {"Label4", "店舗１", 8050}, {"Label5", "店舗２", 8225}, {"Label7", "店舗３", 8400}};
  for (int i = 0; i < 3; ++i) {
    const int store = i + 1;
    // Clicking a store's name redraws that store alone.
    auto* l = new ClickLabel(QString::fromUtf8(legend[i].caption), this,
                             [this, store] { showOnly(store); });
    l->setObjectName(QString::fromLatin1(legend[i].name));
    l->setGeometry(twipsRect(5760, legend[i].y, 840, 210));
    l->setFont(designFont(msGothic(), 8.25));
  }
}

void Form2::buildRow(int row) {
  Row& r = rows_[row];
  const QFont plain = designFont(msGothic(), 9);
  for (int i = 0; i <= 24; ++i) {
    auto* caption = new QLabel(this);
    // The prefixes are Label1, Label6, Label2 and Label2 for rows 0 to 3. Row 3 numbers its
    // captions from 25 and skips 33: i=7 gives 32 and i=8 gives 34, so the two Label2 rows never
    // share a name.
    caption->setObjectName(QStringLiteral("Label%1_%2")
                               .arg(row == 1   ? 6
                                    : row == 0 ? 1
                                               : 2)
                               .arg(row == 3 ? 25 + i + (i >= 8 ? 1 : 0) : i));
    // 25 captions, one every 360 twips from 1440, mark the hour boundaries 0 to 24.
    caption->setGeometry(twipsRect(1440 + 360 * i, kCaptionY[row], 255, 255));
    caption->setFont(plain);
    setColours(caption, Rgb{255, 255, 0});
    r.hours[i] = caption;
  }
  const auto box = [&](const char* name, int x, int y, int w, Rgb back, const QFont& font) {
    QLineEdit* e = edit(this, name, twipsRect(x, y, w, 270), true);
    e->setFont(font);
    e->setAlignment(Qt::AlignCenter);
    setBoxColours(e, back, Rgb{0, 0, 0});
    return e;
  };
  const QFont weekdayFont = captionFont(msPGothic(), 11.25, true);
  // The weekday boxes sit 360 twips below the date boxes, on both sides.
  const int y = kChartY[row] + 240;
  r.dateLeft = box(kDateLeft[row], 240, y, 615, Rgb{255, 224, 192}, plain);
  r.weekdayLeft = box(kWeekdayLeft[row], 360, y + 360, 375, Rgb{192, 255, 255}, weekdayFont);
  r.dateRight = box(kDateRight[row], 10680, y, 615, Rgb{255, 224, 192}, plain);
  r.weekdayRight = box(kWeekdayRight[row], 10800, y + 360, 375, Rgb{192, 255, 255}, weekdayFont);

  auto* chart = new PictureBox(px(kChartWidth), px(kChartHeight), kChartWidth / 1.011176,
                               kChartHeight / 0.9868421, this);
  chart->setObjectName(QString::fromLatin1(kChartName[row]));
  chart->move(px(1440), px(kChartY[row]));
  chart->setOverlay(paintChartGrid);
  chart->setBackground(Rgb{255, 255, 192});
  charts_[row] = chart;
  // An empty name is given, and it is then set to "Shortfall" plus the row number.
  r.shortfall = label(this, "", "", twipsRect(1440, kChartY[row] + 1290, 8680, 225));
  r.shortfall->setObjectName(QStringLiteral("Shortfall%1").arg(row));
  r.shortfall->setFont(designFont(msGothic(), 8.25));
  r.shortfall->setStyleSheet(QStringLiteral("color: rgb(255,0,0);"));

  static const char* const scale[6] = {"5人以上", "4", "3", "2", "1", "0"};
  for (int w = 0; w < 6; ++w) {
    for (int side = 0; side < 2; ++side) {
      // The right-hand scale starts past the "24" hour caption, which
      // would cover the top one's first character.
      QLabel* l = label(this, "", scale[w],
                        twipsRect(side == 0 ? 840 : 10350, kChartY[row] - 120 + 240 * w,
                                  side == 0 ? 585 : (w == 0 ? 660 : 300), 210));
      l->setFont(captionFont(msPGothic(), 8.25));
      l->setAlignment(side == 0 ? Qt::AlignRight | Qt::AlignVCenter
                                : Qt::AlignLeft | Qt::AlignVCenter);
    }
  }
}

int Form2::rowDay(int row) const {
  // The weekday comes from the box's text, so it is only as current as the last showRows.
  return weekdayOfText(rows_[row].weekdayLeft->text());
}

// Hour captions follow s_time. Sunday's weekday is drawn in red, Saturday's in blue, and the
// others in black.
void Form2::showRows() {
  const std::array<QString, 25> captions = hourCaptions(session_.store().options.s_time);
  const std::array<int, 4> days = rowWeekdays(n_scr_no);
  for (int row = 0; row < 4; ++row) {
    Row& r = rows_[row];
    for (int i = 0; i <= 24; ++i) r.hours[i]->setText(captions[i]);
    const int d = days[row];
    const QString date = monthDayLabel(session_.store().week.dayDate(d));
    const Rgb colour = d == 0 ? Rgb{255, 0, 0} : d == 6 ? Rgb{0, 0, 255} : Rgb{0, 0, 0};
    for (QLineEdit* e : {r.dateLeft, r.dateRight}) e->setText(date);
    for (QLineEdit* e : {r.weekdayLeft, r.weekdayRight}) {
      e->setText(weekdayChar(d));
      setBoxColours(e, Rgb{192, 255, 255}, colour);
    }
  }
}

void Form2::openFromMain() {
  fuka_koshin = 0;
  wari = 0;
  view_.ichi();
  view_.selectStore(session_.current());
  // Each opening starts on Sunday, so that "翌日" steps from what is shown.
  n_scr_no = 0;
  showRows();
  // The canvases are cleared, so nothing is drawn until 更新 or ３店舗同時 is clicked.
  for (PictureBox* c : charts_) c->canvas().clear();
  placeWindow(this, view_.mainWindow()->frameGeometry().topLeft() + QPoint(px(10), px(10)));
  raise();
  closeWindows(
      {"timeinputb", "copy", "files", "member", "weekset", "yobisyukei", "ichinichi", "help"});
  session_.view().dbclic = {0, 0, 0};
}

void Form2::update() {
  fuka_koshin = 1;
  wari = 0;
  const int store = session_.current();
  const Rgb colour = rgbOf(store);
  const SlotArray times = session_.store().week.f_hairetsu();
  // The counts drawn come from countWeek with its default, while the shortfall comes from the
  // kUncapped count.
  const Headcount counts = countWeek(times);
  const Demand& demand = session_.demand(store);
  const Shortfall shortfall = shortfallOf(countWeek(times, kUncapped), demand);
  for (int row = 0; row < 4; ++row) {
    CanvasBatch batch(charts_[row]->canvas());
    drawHeadcountRow(charts_[row]->canvas(), counts, rowDay(row), colour, currentStoreHeights(),
                     true);
    // A Demand equal to a default-constructed one counts as none: no requirement line is drawn and
    // no shortfall text is shown.
    if (!(demand == Demand{}))
      drawRequirementRow(charts_[row]->canvas(), demand, shortfall, rowDay(row),
                         requirementColour(store), currentStoreHeights());
  }
  showShortfall(demand == Demand{} ? QList<std::pair<int, Shortfall>>{}
                                   : QList<std::pair<int, Shortfall>>{{store, shortfall}});
}

void Form2::showShortfall(const QList<std::pair<int, Shortfall>>& stores) {
  for (int row = 0; row < 4; ++row)
    rows_[row].shortfall->setText(
        shortfallText(stores, rowDay(row), session_.store().options.s_time));
}

SlotArray Form2::storeTimes(int store) {
  // The current store as it is now: its file holds it only as of the last
  // switch, and the window redraws after every edit.
  if (store == session_.current()) return session_.store().week.f_hairetsu();
  const QString path = storeFilePath(session_.dataDir(), store);
  const StoreTimes times = readStoreTimes(path);
  // A damaged file is reported, and its times are still returned and drawn.
  if (times.damaged) platform_.messages.show(storeTimesDamaged(path));
  return times.times;
}

Headcount Form2::storeCounts(int store) {
  return countWeek(storeTimes(store));
}

void Form2::san_tenpo() {
  fuka_koshin = 1;
  wari = 1;
  QList<std::pair<int, Shortfall>> short_;
  for (int store = 1; store <= 3; ++store) {
    const SlotArray times = storeTimes(store);
    const Headcount counts = countWeek(times);
    // Counts are taken for every store, but only stores whose show_store flag is 1 are drawn and
    // listed. The canvases are not cleared here; showOnly and dayButton clear them first.
    if (show_store[store - 1] != 1) continue;
    const Demand& demand = session_.demand(store);
    const Shortfall shortfall = shortfallOf(countWeek(times, kUncapped), demand);
    if (!(demand == Demand{})) short_.append({store, shortfall});
    for (int row = 0; row < 4; ++row) {
      CanvasBatch batch(charts_[row]->canvas());
      drawHeadcountRow(charts_[row]->canvas(), counts, rowDay(row), rgbOf(store),
                       storeHeights(store), store == 1);
      if (!(demand == Demand{}))
        drawRequirementRow(charts_[row]->canvas(), demand, shortfall, rowDay(row),
                           requirementColour(store), storeHeights(store));
    }
  }
  showShortfall(short_);
}

void Form2::dayButton(int k) {
  n_scr_no = n_scr_after(n_scr_no, k);
  showRows();
  closeWindows({"timeinputb", "weekset", "member", "yobisyukei"});
  // With wari set, the charts are cleared and every shown store is drawn again; otherwise update
  // redraws the current store.
  if (wari != 0) {
    for (PictureBox* c : charts_) c->canvas().clear();
    san_tenpo();
  } else {
    update();
  }
}

void Form2::showOnly(int store) {
  // `store` is 1 to 3, and show_store is indexed from 0.
  show_store = {0, 0, 0};
  show_store[store - 1] = 1;
  for (PictureBox* c : charts_) c->canvas().clear();
  san_tenpo();
}

void Form2::allStores() {
  show_store = {1, 1, 1};
  san_tenpo();
}

void Form2::print() {
  // fuka_koshin 0 means no counts are drawn since opening or closing, so printing is refused.
  if (fuka_koshin == 0) {
    platform_.messages.show(caution(u"更新をクリックしてから印刷してください！"_s));
    return;
  }
  if (platform_.messages.ask(u"人数割り当て表の印刷を実行します。プリンターの準備はＯＫですか？"
                             "\r\nﾌﾟﾘﾝﾀｰの設定で用紙サイズはＡ４にして下さい。"_s,
                             u"注意"_s, Icon::Warning, Buttons::OkCancel) != Answer::Ok)
    return;
  QList<PrintedStore> stores;
  for (int store = 1; store <= 3; ++store) {
    // With wari 0 only the current store is printed; otherwise the stores whose show_store flag is
    // 1 are printed.
    const bool printed = wari == 0 ? session_.current() == store : show_store[store - 1] == 1;
    if (!printed) continue;
    const SlotArray times = storeTimes(store);
    const Demand& demand = session_.demand(store);
    stores.append(
        PrintedStore{store, countWeek(times), demand, shortfallOf(countWeek(times, kUncapped), demand)});
  }
  Canvas& page = platform_.printer.beginDocument(true);
  n_linepain1p(page, stores, session_.store().week.sun_day, session_.store().options.s_time);
  platform_.printer.endDocument();
}

void Form2::closeEvent(QCloseEvent* event) {
  // Resetting fuka_koshin stops the change signal from redrawing a closed window and makes print
  // ask for 更新 again after a reopen.
  fuka_koshin = 0;
  closeWindows({"timeinputb"});
  event->accept();
}

}  // namespace narabe::ui
