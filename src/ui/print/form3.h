#pragma once

#include "platform/platform.h"

#include <QWidget>

namespace narabe {
class Session;
}

namespace narabe::ui {

class MainView;
class PictureBox;

// The image window: the reduced shift table of the simple print and the
// clipboard copy, shown for six seconds.
class Form3 : public QWidget {
  Q_OBJECT
 public:
  explicit Form3(MainView& view);
  PictureBox* picture() const { return picture_; }

 private:
  PictureBox* picture_ = nullptr;
};

// The shift table commands of the ファイル menu and the main window's
// "印刷" button.
class ShiftPrint : public QObject {
  Q_OBJECT
 public:
  ShiftPrint(Session& session, MainView& view, const Platform& platform);

  void normalPrint();      // "印刷"
  void smallPrint();       // "小さめ印刷"
  void simplePrint();      // "簡易印刷"
  void copyToClipboard();  // "クリップボードへコピー"
  void command7();         // the main window's "印刷": the layout of insatsu
  void exportPdf();        // "PDFファイルに出力"

  Form3* imageWindow() const { return form3_; }
  double print_scale = 1.0;
  int msg_on = 0;

 private:
  void pagePrint(double scale, const char* what);
  void imageCommand(bool clipboard);

  Session& session_;
  MainView& view_;
  Platform platform_;
  Form3* form3_ = nullptr;
  int timer_ = 0;
};

}  // namespace narabe::ui
