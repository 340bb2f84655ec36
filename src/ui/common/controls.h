#pragma once

#include <QRect>
#include <QString>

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

// The dialogs' cancel buttons answer the Esc key: closes the window on Esc
// and says whether it did.
bool closeOnEscape(QWidget* window, QKeyEvent* event);

}  // namespace narabe::ui
