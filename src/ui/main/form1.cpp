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

namespace narabe::ui {

namespace {

QString u8(const char* text) {
  return QString::fromUtf8(text);
}

constexpr int kBoxRow[3] = {400, 2800, 5200};
constexpr int kRightBoxRow[3] = {400, 2820, 5200};
constexpr int kCaptionRow[3] = {405, 2805, 5205};
constexpr int kPictureY[3] = {720, 3120, 5520};
const char* const kPictureName[3] = {"Picture3", "Picture2", "Picture1"};
const char* const kDateLeft[3] = {"Text9", "Text1", "Text5"};
const char* const kWeekdayLeft[3] = {"Text10", "Text2", "Text38"};
const char* const kDateRight[3] = {"Text3", "Text25", "Text12"};
const char* const kWeekdayRight[3] = {"Text4", "Text26", "Text14"};
const char* const kBlueColumn[3] = {"Text7", "Text30", "Text40"};
const char* const kRedColumn[3] = {"Text17", "Text27", "Text8"};
const char* const kBlueButtons[3] = {"Command1", "Command17", "Command3"};
const char* const kRedButtons[3] = {"Command2", "Command20", "Command4"};
const char* const kHourLabels[3] = {"Label1", "Label6", "Label2"};

const Rgb kDateBack{255, 224, 192};
const Rgb kWeekdayBack{192, 255, 255};

// The white window face with its frame and the grey hour lines.
class Surface : public QWidget {
 public:
  explicit Surface(Form1& form) : QWidget(&form), form_(form) {}

 protected:
  void mousePressEvent(QMouseEvent* e) override {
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
    for (int x = 1455; x <= 10120; x += 360) painter.drawLine(px(x), px(360), px(x), px(7560));
    painter.setPen(QPen(Qt::black, 2));
    painter.drawLine(px(120), px(360), px(120), px(7560));
    painter.drawLine(px(11440), px(360), px(11440), px(7560));
    for (int y : {360, 2760, 5160, 7560}) painter.drawLine(px(120), px(y), px(11440), px(y));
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
  for (int y = 240; y <= 1680; y += 240) painter.drawLine(0, px(y), px(8640), px(y));
  painter.setPen(QPen(QColor(192, 192, 192), 1));
  for (int k = 1; k <= 23; ++k) painter.drawLine(px(360 * k), 0, px(360 * k), px(1920));
}

}  // namespace

Form1::Form1(const Platform& platform, QString programFolder, QWidget* parent)
    : QMainWindow(parent),
      platform_(platform),
      programFolder_(std::move(programFolder)),
      dataDir_(dataDirOf(programFolder_)),
      helpPages_(helpFolder()),
      hourLists_(narabe::hourLists(0.0f)) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(programTitle());

  auto* surface = new Surface(*this);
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

  for (int p = 0; p < 3; ++p) buildPanel(surface, p);
  buildButtons(surface);
  buildMenus();
  popup_ = new HitoJyoho(this);
  kinmu_ = new Kinmu(this);
  for (int p = 0; p < 3; ++p) {
    PictureBox* picture = panels_[p].picture;
    connect(picture, &PictureBox::pressed, this,
            [this, p](Qt::MouseButton b, QPointF at) { panelPressed(p, b, at); });
    connect(picture, &PictureBox::moved, this,
            [this, p](Qt::MouseButtons b, QPointF at) { panelMoved(p, b, at); });
    connect(picture, &PictureBox::released, this,
            [this, p](Qt::MouseButton b, QPointF at) { panelReleased(p, b, at); });
    connect(picture, &PictureBox::doubleClicked, this, [this, p] { panelDoubleClicked(p); });
  }
  connect(this, &Form1::slotClicked, this,
          [this](int p, Lane lane, int row) { timeInput()->openFor(p, lane, row); });
  member_ = new Member(*this, platform_);
  findChild<QPushButton*>(QStringLiteral("Command9"))->setEnabled(true);
  connect(findChild<QPushButton*>(QStringLiteral("Command9")), &QPushButton::clicked, member_,
          &Member::openFromMain);
  QAction* memberMenu = findChild<QAction*>(QStringLiteral("mnu_sosa_mem"));
  memberMenu->setEnabled(true);
  connect(memberMenu, &QAction::triggered, member_, &Member::openFromMain);
  summary_ = new Yobisyukei(*this, platform_);
  const struct {
    const char* button;
    const char* menu;
  } summaries[2] = {{"Command12_0", "mnu_sousa_yobi"}, {"Command12_1", "mnu_sosa_kojin"}};
  for (int mode = 0; mode < 2; ++mode) {
    auto* b = findChild<QPushButton*>(QString::fromLatin1(summaries[mode].button));
    auto* a = findChild<QAction*>(QString::fromLatin1(summaries[mode].menu));
    b->setEnabled(true);
    a->setEnabled(true);
    connect(b, &QPushButton::clicked, summary_, [this, mode] { summary_->openMode(mode); });
    connect(a, &QAction::triggered, summary_, [this, mode] { summary_->openMode(mode); });
  }
  buildWindows();
  ichi();
  updateUndoActions();
  setFixedSize(sizeHint());
}

void Form1::setSunDay(const QDate& sunDay) {
  store_.week.sun_day = sunDay;
  showWeekStart();
  report(saveDayFile(dataDir_, store_.week));
}

Form1::~Form1() = default;

void Form1::buildPanel(QWidget* surface, int p) {
  Panel& panel = panels_[p];
  const QFont plain = designFont(msGothic(), 9);
  const QFont weekdayFont = designFont(msPGothic(), 11.25, true);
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

  for (int i = 0; i <= 24; ++i) {
    auto* label = new QLabel(surface);
    label->setObjectName(element(kHourLabels[p], i));
    label->setGeometry(twipsRect(1440 + 360 * i, kCaptionRow[p], 255, 255));
    label->setFont(plain);
    setColours(label, Rgb{255, 255, 0});
    panel.hours[i] = label;
  }

  const int pictureY = kPictureY[p];
  const int redOffset = p == 0 ? 90 : 120;
  for (int i = 0; i < kRows; ++i) {
    const int y = pictureY + 240 * i;
    panel.blue[i] = box(surface, element(kBlueColumn[p], i), twipsRect(240, y, 975, 270),
                        Rgb{192, 255, 255}, Rgb{0, 0, 192}, nameFont, false);
    panel.red[i] = box(surface, element(kRedColumn[p], i), twipsRect(10380, y, 975, 270),
                       Rgb{255, 192, 255}, Rgb{128, 0, 0}, nameFont, false);
    panel.blueButtons[i] = new SlotButton(Rgb{0, 0, 255}, surface);
    panel.blueButtons[i]->setObjectName(element(kBlueButtons[p], i));
    panel.blueButtons[i]->setGeometry(twipsRect(1200, y, 255, 180));
    connectSlotButton(panel.blueButtons[i], p, Lane::Blue, i + 1);
    panel.redButtons[i] = new SlotButton(Rgb{255, 0, 0}, surface);
    panel.redButtons[i]->setObjectName(element(kRedButtons[p], i));
    panel.redButtons[i]->setGeometry(twipsRect(10140, y + redOffset, 255, 180));
    connectSlotButton(panel.redButtons[i], p, Lane::Red, i + 1);
  }

  panel.picture = new PictureBox(px(8640), px(1920), kDayUserWidth, kDayUserHeight, surface);
  panel.picture->setObjectName(name(kPictureName[p]));
  panel.picture->move(px(1440), px(pictureY));
  panel.picture->setOverlay(paintDayGrid);
}

void Form1::buildButtons(QWidget* surface) {
  const QFont dayFont = designFont(msGothic(), 9, true);
  static const char* const dayCaptions[9] = {"翌日", "前日", "日", "月", "火",
                                             "水",   "木",   "金", "土"};
  for (int k = 0; k < 9; ++k) {
    auto* button = new QPushButton(u8(dayCaptions[k]), surface);
    button->setObjectName(QStringLiteral("Command13_%1").arg(k));
    button->setGeometry(twipsRect(3960 + 840 * k, 40, 615, 255));
    button->setFont(dayFont);
    if (k == 2 || k == 8) {
      QPalette palette = button->palette();
      palette.setColor(QPalette::Button, k == 2 ? QColor(255, 128, 128) : QColor(128, 255, 255));
      button->setPalette(palette);
    }
    connect(button, &QPushButton::clicked, this, [this, k] { command13(k); });
  }

  // Commands along the bottom edge; those whose windows are not built yet
  // stay disabled rather than do nothing.
  const struct {
    const char* name;
    const char* caption;
    int x;
    int width;
  } bottom[] = {{"Command7", "印刷", 120, 735},
                {"Command8", "日付設定", 960, 975},
                {"Command9", "メンバー登録", 2040, 1575},
                {"Command10", "割当状況", 3720, 1215},
                {"Command11", "カレンダー", 5040, 1215},
                {"Command12_0", "曜日毎集計", 6360, 1335},
                {"Command12_1", "個人毎集計", 7800, 1335},
                {"Command5", "終了", 10560, 855}};
  for (const auto& b : bottom) {
    auto* button = new QPushButton(u8(b.caption), surface);
    button->setObjectName(QString::fromLatin1(b.name));
    button->setGeometry(twipsRect(b.x, 7680, b.width, 375));
    button->setEnabled(false);
  }
  auto* command5 = surface->findChild<QPushButton*>(QStringLiteral("Command5"));
  command5->setEnabled(true);
  connect(command5, &QPushButton::clicked, this, &QWidget::close);
}

void Form1::buildMenus() {
  struct Item {
    const char* caption;
    const char* name;  // empty for a separator
  };
  const auto addMenu = [this](QMenu* menu, std::initializer_list<Item> items) {
    for (const Item& item : items) {
      if (!*item.name) {
        menu->addSeparator();
        continue;
      }
      QAction* action = menu->addAction(u8(item.caption));
      action->setObjectName(QString::fromLatin1(item.name));
      action->setEnabled(false);  // enabled by the window that does the work
    }
  };
  const auto menu = [this](QMenu* parent, const char* caption, const char* name) {
    QMenu* m = parent ? parent->addMenu(u8(caption)) : menuBar()->addMenu(u8(caption));
    m->setObjectName(QString::fromLatin1(name));
    return m;
  };

  addMenu(menu(nullptr, "ファイル", "mnu_file"), {{"開く", "mnuFileOpen"},
                                                  {"保存", "mnuFileSave"},
                                                  {"削除", "mnu_file_del"},
                                                  {"", ""},
                                                  {"印刷", "mnu_file_insatsu"},
                                                  {"小さめ印刷", "mnu_file_insatsu_syo"},
                                                  {"簡易印刷", "mnu_file_insatsu_kan"},
                                                  {"クリップボードへコピー", "mnu_file_clip"},
                                                  {"PDFファイルに出力", "mnu_file_pdf"},
                                                  {"", ""},
                                                  {"終了", "mnu_file_end"}});
  addMenu(menu(nullptr, "コピー", "mnu_copy"),
          {{"個別コピー", "mnu_copy_row"}, {"曜日毎コピー", "mnu_copy_day"}});
  addMenu(menu(nullptr, "操作", "mnu_ope"), {{"元に戻す", "mnu_sousa_undo"},
                                             {"やり直す", "mnu_sousa_redo"},
                                             {"", ""},
                                             {"日付設定", "mnu_sousa_hiduke"},
                                             {"メンバー登録", "mnu_sosa_mem"},
                                             {"割り当て状況", "mnu_sousa_wariate"},
                                             {"カレンダー", "mnu_sousa_caren"},
                                             {"曜日毎集計", "mnu_sousa_yobi"},
                                             {"個人毎集計", "mnu_sosa_kojin"}});
  addMenu(menu(nullptr, "表示", "mnu_view"), {{"最新情報に更新", "mnu_view_refresh"},
                                              {"翌日", "mnu_view_next"},
                                              {"前日", "mnu_view_prev"},
                                              {"日曜日", "mnu_view_sun"},
                                              {"月曜日", "mnu_view_mon"},
                                              {"火曜日", "mnu_view_tue"},
                                              {"水曜日", "mnu_view_wed"},
                                              {"木曜日", "mnu_view_thi"},
                                              {"金曜日", "mnu_view_fri"},
                                              {"土曜日", "mnu_view_sat"}});
  QMenu* clear = menu(nullptr, "クリア", "mnu_clear");
  addMenu(clear, {{"全部クリア", "mnu_clear_all"}});
  addMenu(menu(clear, "曜日毎クリア", "mnu_clear_day"), {{"日曜日", "mnu_clear_sun"},
                                                         {"月曜日", "mnu_clear_mon"},
                                                         {"火曜日", "mnu_clear_tue"},
                                                         {"水曜日", "mnu_clear_wed"},
                                                         {"木曜日", "mnu_clear_thi"},
                                                         {"金曜日", "mnu_clear_fri"},
                                                         {"土曜日", "mnu_clear_sat"}});
  addMenu(clear, {{"勤務データ全クリア", "mnu_clear_work"},
                  {"シフト勤務表全クリア", "mnu_clear_table"},
                  {"メンバー登録情報全クリア", "mnu_clear_member"}});
  addMenu(menu(nullptr, "オプション", "mnu_option"), {{"一日の設定", "mnu_option_day"},
                                                      {"印刷の設定", "mnu_option_print"},
                                                      {"その他", "mnu_option_other"}});
  addMenu(menu(nullptr, "店舗", "mnu_tenpo"),
          {{"店舗１", "tenpo1"}, {"店舗２", "tenpo2"}, {"店舗３", "tenpo3"}});
  QMenu* help = menu(nullptr, "ヘルプ", "mnu_Help");
  addMenu(menu(help, "操作方法", "mnu_help_ope"), {{"勤務データ入力", "mnu_Help_kinmu"},
                                                   {"日付設定", "mnu_Help_yobi"},
                                                   {"メンバー登録", "munu_Help_mem"},
                                                   {"割当状況", "mnu_Help_wariate"},
                                                   {"カレンダー", "mnu_Help_cren"},
                                                   {"曜日毎集計", "mnu_Help_ysyu"},
                                                   {"個人毎集計", "mnu_Help_kojin"},
                                                   {"ファイル操作", "mnu_Help_file"},
                                                   {"コピー", "mnu_Help_Copy"},
                                                   {"クリア", "mnu_Help_clr"},
                                                   {"印刷", "mnu_Help_print"}});
  addMenu(menu(help, "画面表示", "mnu_help_screen"), {{"シフト勤務表", "mnu_Gamen_shift"},
                                                      {"メンバー選択と時間入力", "mnu_Gamen_time"},
                                                      {"メンバー登録", "mnu_Gamen_mem"}});
  addMenu(help, {{"変更部分", "mnu_Help_Cas"},
                 {"バージョン情報", "mnu_help_ver"},
                 {"取扱説明書", "mnu_Help_Tori"}});

  undoAction_ = findChild<QAction*>(QStringLiteral("mnu_sousa_undo"));
  undoAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  connect(undoAction_, &QAction::triggered, this, &Form1::undo);
  redoAction_ = findChild<QAction*>(QStringLiteral("mnu_sousa_redo"));
  redoAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
  connect(redoAction_, &QAction::triggered, this, &Form1::redo);

  QAction* end = findChild<QAction*>(QStringLiteral("mnu_file_end"));
  end->setEnabled(true);
  connect(end, &QAction::triggered, this, &QWidget::close);

  for (int k = 1; k <= kStoreCount; ++k) {
    QAction* action = findChild<QAction*>(QStringLiteral("tenpo%1").arg(k));
    action->setEnabled(true);
    connect(action, &QAction::triggered, this, [this, k] { selectStore(k); });
  }

  // The view menu runs the day buttons.
  const struct {
    const char* name;
    int k;
  } view[] = {{"mnu_view_refresh", 2}, {"mnu_view_next", 0}, {"mnu_view_prev", 1},
              {"mnu_view_sun", 2},     {"mnu_view_mon", 3},  {"mnu_view_tue", 4},
              {"mnu_view_wed", 5},     {"mnu_view_thi", 6},  {"mnu_view_fri", 7},
              {"mnu_view_sat", 8}};
  for (const auto& v : view) {
    QAction* action = findChild<QAction*>(QString::fromLatin1(v.name));
    action->setEnabled(true);
    const int k = v.k;
    connect(action, &QAction::triggered, this, [this, k] { command13(k); });
  }
}

bool Form1::load() {
  if (splash_) splash_->stopTimer();
  const Notify notify = [this](const Notice& n) { platform_.messages.show(n); };
  const StartupLoad loaded = loadWorkingStore(dataDir_, store_, notify, true);
  if (loaded.fatal) {
    abandon(*loaded.fatal);
    return false;
  }
  // Temporary files of writes that a kill interrupted are of no use.
  removeStrayTemporaries(filesDirOf(programFolder_));
  if (loaded.optionsLoaded) ichi();
  scr_no = 0;
  showPanels();
  dbclic = {0, 0, 0};
  if (timeInput_) {
    timeInput_->t_load_now = 0;
    timeInput_->setLineInput(false);
  }
  const int k = loaded.recoveredStore ? loaded.recoveredStore : 1;
  tenpo_no = k - 1;
  text6_->setText(u8("店舗") + QChar(char16_t(0xFF10 + k)));
  redrawAll();
  return true;
}

void Form1::abandon(const Notice& notice) {
  platform_.messages.show(notice);
  closing_ = true;
  closeOtherWindows();
  emit abandoned();
}

void Form1::keepMemberRecords() {
  if (member_->isVisible()) member_->keepRecords();
}

QString Form1::storeCaption() const {
  return text6_->text();
}

void Form1::showWeekStart() {
  scr_no = 0;
  showPanels();
  redrawAll();
}

bool Form1::selectStore(int k) {
  // The dialog holds the old store's slot; nothing of it may reach the new one.
  closeWindows({"timeinputb"});
  keepMemberRecords();
  const StoreSwitch change = switchStore(dataDir_, tenpo_no + 1, k, store_);
  if (change.fatal) {
    abandon(*change.fatal);
    return false;
  }
  if (change.switched) {
    // The history never reaches across stores.
    history_.clear();
    updateUndoActions();
    showStore(k);
    // An open member window now edits the new store's roster.
    if (member_->isVisible()) member_->reload();
  }
  for (const Notice& message : change.messages) platform_.messages.show(message);
  return change.switched;
}

void Form1::showDay(int d) {
  scr_no = d;
  showPanels();
  redrawAll();
}

bool Form1::reportAll(const QList<Notice>& failures) {
  for (const Notice& failure : failures) platform_.messages.show(failure);
  return !failures.isEmpty();
}

void Form1::takeOpenedStore(const Store& store) {
  store_ = store;
  showStore(1);
  if (member_->isVisible()) member_->reload();
}

void Form1::showStore(int k) {
  scr_no = 0;
  showPanels();
  redrawAll();
  ichi();
  text6_->setText(QString::fromUtf8("店舗") + QChar(char16_t(0xFF10 + k)));
  tenpo_no = k - 1;
}

void Form1::report(const std::optional<Notice>& failure) {
  if (failure) platform_.messages.show(*failure);
}

void Form1::closeWindows(std::initializer_list<const char*> names) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!w->isVisible()) continue;
    for (const char* name : names)
      if (w->objectName() == QLatin1String(name)) w->close();
  }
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
  // Every store is filed and store 1 is loaded, so that the next start
  // begins with it. A write that fails keeps the program open, so that
  // nothing in memory is lost; the user can make room and close again.
  keepMemberRecords();
  const StoreSwitch toFirst = switchStore(dataDir_, tenpo_no + 1, 1, store_);
  if (toFirst.fatal) {
    event->ignore();
    abandon(*toFirst.fatal);
    return;
  }
  if (toFirst.switched) showStore(1);
  QList<Notice> failures = toFirst.messages;
  if (toFirst.switched && failures.isEmpty()) {
    if (auto failure = saveStoreFile(storeFilePath(dataDir_, 1), store_)) failures.append(*failure);
  }
  if (!toFirst.switched || !failures.isEmpty()) {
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
