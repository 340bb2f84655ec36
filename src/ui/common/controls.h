#pragma once

#include "platform/canvas.h"

#include <QComboBox>
#include <QFont>
#include <QRect>
#include <QString>

#include <functional>
#include <initializer_list>

class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace narabe::ui {

// The plain controls of the dialogs, in "ＭＳ ゴシック" 9 point.
QLabel* label(QWidget* parent, const char* name, const char* caption, QRect place);
// A text box on a white ground; a read-only one is the design's "locked" box.
QLineEdit* edit(QWidget* parent, const char* name, QRect place, bool readOnly);
QPushButton* button(QWidget* parent, const QString& name, const char* caption, QRect place);

// A row of buttons, each with what its click does.
struct RowButton {
  const char* name;
  const char* caption;
  QRect place;
  std::function<void()> clicked;
};
void buttonRow(QWidget* parent, std::initializer_list<RowButton> buttons);

// A caption of the designs, whose "　 " (a full-width and a half-width
// blank) forced a line break in a label of the design's fonts: a line break
// there in a wrapped label, nothing in a one-line label, never a gap.
QString designCaption(const char* caption, bool wrapped);

// A caption too wide for its button breaks at its blanks into lines, as a
// word-wrapping button shows it; the accessible name keeps the one line.
void wrapCaption(QPushButton* button);

// Narrows the widget's font horizontally, where needed, so that `text` fits
// in `width` pixels; fixed-pitch columns stay aligned. Returns the font.
QFont fitFontToWidth(QWidget* widget, const QString& text, int width);

// The dialogs' cancel buttons answer the Esc key: closes the window on Esc
// and says whether it did.
bool closeOnEscape(QWidget* window, QKeyEvent* event);

// A drop-down list at a fixed place. Qt builds a combo box's popup, a window
// with a list view and scroll bars, at the box's first change of font; this
// one builds it when it is first opened, and it takes the box's font then.
// Most lists are never opened, and the dialogs hold dozens of them.
class DropDown : public QComboBox {
 public:
  using QComboBox::QComboBox;

 protected:
  void changeEvent(QEvent* event) override;
};

// A captioned frame in the design font.
QGroupBox* frame(QWidget* parent, const char* name, const char* caption, QRect place);
// The same on its own background, painted by a sheet on the frame alone.
QGroupBox* frame(QWidget* parent, const char* name, const char* caption, QRect place, Rgb back);

}  // namespace narabe::ui
