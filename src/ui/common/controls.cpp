/*
 * Builds the plain controls of the dialogs: labels, text boxes, buttons and frames. Each gets an
 * object name, a fixed geometry and the design font at 9 point. `button` lays out its caption
 * after it is placed, and `buttonRow` builds on `button` to wire each click to its handler.
 * `DropDown`, `fitFontToWidth`, `designCaption` and `closeOnEscape` adjust fonts, captions and
 * keys for the same dialogs.
 */
#include "ui/common/controls.h"

#include "ui/common/look.h"

#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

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
  setBoxBackground(e, Rgb{255, 255, 255});
  return e;
}

QPushButton* button(QWidget* parent, const QString& name, const char* caption, QRect place) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setObjectName(name);
  b->setGeometry(place);
  b->setFont(designFont(msGothic(), 9));
  // `wrapCaption` measures against the width and font set just above, so it must come after
  // `setGeometry` and `setFont`.
  wrapCaption(b);
  return b;
}

void wrapCaption(QPushButton* b) {
  const QString caption = b->text();
  const QFontMetrics metrics(b->font());
  // For example, a 75-pixel-wide button leaves 69 pixels for the caption.
  const int room = b->width() - 6;  // the button's frame and a little air
  if (metrics.horizontalAdvance(caption) <= room) return;
  // Words between half- and full-width blanks; split by hand, as a regular
  // expression would keep its engine resident for the whole session.
  QStringList words;
  for (const QString& part : caption.split(u' ', Qt::SkipEmptyParts))
    words += part.split(u'\u3000', Qt::SkipEmptyParts);
  QStringList lines;
  for (const QString& word : words) {
    // This is a greedy fill: a word joins the last line when the joined text still fits, else it
    // starts a new line. A single word wider than the room keeps a line to itself, unbroken.
    if (!lines.isEmpty() && metrics.horizontalAdvance(lines.back() + u' ' + word) <= room)
      lines.back() += u' ' + word;
    else
      lines.append(word);
  }
  // A caption with no blank to break at stays as it was, text and accessible name alike.
  if (lines.size() < 2) return;
  b->setText(lines.join(u'\n'));
  b->setAccessibleName(caption);
}

void DropDown::changeEvent(QEvent* event) {
  // The popup, once built, is a frame of the box's own; until then a font
  // change has nothing to pass on.
  if (event->type() == QEvent::FontChange &&
      !findChild<QFrame*>(QString(), Qt::FindDirectChildrenOnly)) {
    // This calls QWidget's handler and skips QComboBox's, so the box's own reaction to the font
    // change is left out until its popup exists.
    QWidget::changeEvent(event);
    return;
  }
  QComboBox::changeEvent(event);
}

QFont fitFontToWidth(QWidget* widget, const QString& text, int width) {
  QFont font = widget->font();
  const int needed = QFontMetrics(font).horizontalAdvance(text);
  if (needed > width && needed > 0) {
    // Example: text needing 200 pixels in 150 gets stretch 150*100/200 = 75. The floor of 50 means
    // text needing 400 pixels in 150 gets 50, not 37, and can still overflow. The `needed > 0`
    // check keeps the division from being by zero.
    font.setStretch(std::max(50, width * 100 / needed));
    widget->setFont(font);
  }
  return font;
}

bool closeOnEscape(QWidget* window, QKeyEvent* event) {
  if (event->key() != Qt::Key_Escape) return false;
  window->close();
  return true;
}

QString designCaption(const char* caption, bool wrapped) {
  QString text = QString::fromUtf8(caption);
  text.replace(u"　 "_s, wrapped ? u"\n"_s : QString());
  return text;
}

void buttonRow(QWidget* parent, std::initializer_list<RowButton> buttons) {
  for (const RowButton& b : buttons) {
    QPushButton* made = button(parent, QString::fromLatin1(b.name), b.caption, b.place);
    // With `parent` as the context object, the connection ends when the parent is destroyed.
    QObject::connect(made, &QPushButton::clicked, parent, b.clicked);
  }
}

QGroupBox* frame(QWidget* parent, const char* name, const char* caption, QRect place) {
  auto* f = new QGroupBox(QString::fromUtf8(caption), parent);
  f->setObjectName(QString::fromLatin1(name));
  f->setGeometry(place);
  f->setFont(designFont(msGothic(), 9));
  return f;
}

QGroupBox* frame(QWidget* parent, const char* name, const char* caption, QRect place, Rgb back) {
  QGroupBox* f = frame(parent, name, caption, place);
  // The selector names this frame alone, so child widgets do not take its background.
  f->setAttribute(Qt::WA_StyledBackground);
  f->setStyleSheet(QStringLiteral("QGroupBox#%1 { background-color: rgb(%2,%3,%4); }")
                       .arg(QLatin1String(name))
                       .arg(back.r)
                       .arg(back.g)
                       .arg(back.b));
  return f;
}

}  // namespace narabe::ui
