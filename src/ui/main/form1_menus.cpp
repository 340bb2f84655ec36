// The main window's buttons along its edges and its menus.
#include "ui/main/form1.h"

#include "store/storefile.h"
#include "ui/common/look.h"

#include <QAction>
#include <QHash>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace narabe::ui {

// Builds nine day buttons along the top of surface and eight command buttons along the bottom, all
// positioned in twips. Only the exit button is connected here; buildWindows enables others by
// object name.
void Form1::buildButtons(QWidget* surface) {
  const QFont dayFont = designFont(msGothic(), 9, true);
  // Index k is passed to command13: 0 is the next day, 1 the previous day, and 2 to 8 are Sunday
  // to Saturday.
  static const char* const dayCaptions[9] = {"翌日", "前日", "日", "月", "火",
                                             "水",   "木",   "金", "土"};
  for (int k = 0; k < 9; ++k) {
    auto* button = new QPushButton(QString::fromUtf8(dayCaptions[k]), surface);
    button->setObjectName(QStringLiteral("Command13_%1").arg(k));
    // Buttons sit 840 twips apart and are 615 wide each: k 0 starts at x 3960 and k 8 at 3960 +
    // 6720 = 10680, ending at 11295.
    button->setGeometry(twipsRect(3960 + 840 * k, 40, 615, 255));
    button->setFont(dayFont);
    // Sunday (k 2) gets a pink face and Saturday (k 8) a light cyan one.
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
    auto* button = new QPushButton(QString::fromUtf8(b.caption), surface);
    button->setObjectName(QString::fromLatin1(b.name));
    button->setGeometry(twipsRect(b.x, 7680, b.width, 375));
    // Each button is disabled at creation and stays so until other code enables it by object name.
    button->setEnabled(false);
  }
  // Found by name on surface after the loop, since the table keeps no pointers. The exit button
  // closes the main window, as mnu_file_end does.
  auto* command5 = surface->findChild<QPushButton*>(QStringLiteral("Command5"));
  command5->setEnabled(true);
  connect(command5, &QPushButton::clicked, this, &QWidget::close);
}

void Form1::buildMenus() {
  struct Item {
    const char* caption;
    const char* name;  // empty for a separator
  };
  // The items are made at once, as the windows reach them by name, but go
  // into their menu only when it is first opened: menus a session never
  // opens cost nothing more than their titles. A null entry is a separator.
  QHash<QMenu*, QList<QAction*>> entries;
  // The menu's list is copied into the inner lambda when fillWhenOpened is called, so it must be
  // called only after every item of that menu is added. The copy also lets the lambda outlive the
  // local entries hash. SingleShotConnection drops the connection after the first aboutToShow, so
  // the items are added only once.
  const auto fillWhenOpened = [this, &entries](QMenu* menu) {
    connect(
        menu, &QMenu::aboutToShow, this,
        [menu, items = entries.value(menu)] {
          for (QAction* item : items) {
            if (item)
              menu->addAction(item);
            else
              menu->addSeparator();
          }
        },
        Qt::SingleShotConnection);
  };
  // An empty name, detected by testing its first character, records a null entry for a separator.
  // Calling addMenu again for the same menu appends to that menu's list, which is how the clear
  // menu is assembled in three steps.
  const auto addMenu = [this, &entries](QMenu* menu, std::initializer_list<Item> items) {
    for (const Item& item : items) {
      if (!*item.name) {
        entries[menu].append(nullptr);
        continue;
      }
      // Parenting each action to the main window lets findChild find it by name before its menu is
      // ever opened.
      auto* action = new QAction(QString::fromUtf8(item.caption), this);
      action->setObjectName(QString::fromLatin1(item.name));
      action->setEnabled(false);  // enabled by the window that does the work
      entries[menu].append(action);
    }
  };
  // A submenu is parented to its menu and sits in that menu's deferred list as its menuAction. A
  // top-level menu goes straight onto the menu bar, so only its items wait.
  const auto menu = [this, &entries](QMenu* parent, const char* caption, const char* name) {
    QMenu* m;
    if (parent) {
      m = new QMenu(QString::fromUtf8(caption), parent);
      entries[parent].append(m->menuAction());
    } else {
      m = menuBar()->addMenu(QString::fromUtf8(caption));
    }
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
                                                  {"カレンダー形式で出力", "mnu_file_ics"},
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
                                             {"個人毎集計", "mnu_sosa_kojin"},
                                             {"", ""},
                                             {"労働時間チェック", "mnu_sousa_rodo"},
                                             {"希望シフトの登録", "mnu_sousa_kibou"},
                                             {"必要人数の設定", "mnu_sousa_hitsuyo"},
                                             {"自動作成", "mnu_sousa_jidou"}});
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
  // The clear menu's list grows in this order. First comes the all item. Next comes the weekday
  // submenu, which is appended when menu(clear, ...) is evaluated as an argument, before its own
  // items are added. Last come the work, table and member items.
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
  // The help menu ends up as its two submenus followed by 変更部分, バージョン情報 and 取扱説明書, in that order.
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

  // Runs after every addMenu call, so each captured list is complete. Submenus are keys too, and
  // each fills when it is first shown.
  for (auto it = entries.cbegin(); it != entries.cend(); ++it) fillWhenOpened(it.key());

  // The two with keys answer them before their menu was ever opened.
  undoAction_ = findChild<QAction*>(QStringLiteral("mnu_sousa_undo"));
  undoAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  connect(undoAction_, &QAction::triggered, this, &Form1::undo);
  redoAction_ = findChild<QAction*>(QStringLiteral("mnu_sousa_redo"));
  redoAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
  connect(redoAction_, &QAction::triggered, this, &Form1::redo);
  // Adding the two actions to the main window itself is what lets Ctrl+Z and Ctrl+Y reach them.
  // They stay disabled until updateUndoActions enables them.
  addActions({undoAction_, redoAction_});

  QAction* end = findChild<QAction*>(QStringLiteral("mnu_file_end"));
  end->setEnabled(true);
  connect(end, &QAction::triggered, this, &QWidget::close);

  // Expects actions named tenpo1 up to tenpo followed by kStoreCount; the store menu above creates
  // three. k is passed unchanged to selectStore, so stores are numbered from 1.
  for (int k = 1; k <= kStoreCount; ++k) {
    QAction* action = findChild<QAction*>(QStringLiteral("tenpo%1").arg(k));
    action->setEnabled(true);
    connect(action, &QAction::triggered, this, [this, k] { selectStore(k); });
  }

  // The view menu runs the day buttons.
  const struct {
    // k is a day button index for command13. mnu_view_refresh and mnu_view_sun both use 2, while
    // next and previous use 0 and 1.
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

}  // namespace narabe::ui
