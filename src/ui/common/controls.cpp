#include "ui/common/controls.h"

#include "ui/common/look.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace narabe::ui {

QLabel* label(QWidget* parent, const char* name, const char* caption, QRect place) {
  auto* l = new QLabel(QString::fromUtf8(caption), parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setGeometry(place);
  l->setFont(designFont(msGothic(), 9));
  return l;
}

QLineEdit* edit(QWidget* parent, const char* name, QRect place, bool readOnly) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  e->setGeometry(place);
  e->setFont(designFont(msGothic(), 9));
  e->setReadOnly(readOnly);
  e->setStyleSheet(QStringLiteral("background-color: white;"));
  return e;
}

QPushButton* button(QWidget* parent, const QString& name, const char* caption, QRect place) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setObjectName(name);
  b->setGeometry(place);
  b->setFont(designFont(msGothic(), 9));
  return b;
}

bool closeOnEscape(QWidget* window, QKeyEvent* event) {
  if (event->key() != Qt::Key_Escape) return false;
  window->close();
  return true;
}

}  // namespace narabe::ui
