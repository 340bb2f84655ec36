#pragma once

#include "platform/platform.h"
#include "ui/common/subwindow.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;

namespace narabe {
class Session;
}

namespace narabe::ui {

class MainView;

// The help viewer: one page of the help folder at a time, paged forward and
// backward through all fifteen.
class Help : public SubWindow {
  Q_OBJECT
 public:
  Help(Session& session, MainView& view, const Platform& platform);

  int help_no = 0;

  // A page from the menu ヘルプ.
  void openPage(int n);
  // "次のヘルプ" (next) and "前のヘルプ".
  void page(bool next);

  QString title() const;
  QStringList lines() const;

 private:
  bool show(int n, bool paging);

  QLabel* label1_ = nullptr;
  QListWidget* list1_ = nullptr;
};

// "取扱説明書": where the manual is.
class Form4 : public QWidget {
  Q_OBJECT
 public:
  Form4(MainView& view, const QString& manualAddress);
  void open();
  QString address() const;

 private:
  MainView& view_;
  QPlainTextEdit* text1_ = nullptr;
};

}  // namespace narabe::ui
