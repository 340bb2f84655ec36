#include "ui/common/look.h"

#include "platform/qt_platform.h"
#include "ui/common/programstyle.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmapCache>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace narabe::ui {

int px(double twips) {
  return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

QRect twipsRect(double x, double y, double w, double h) {
  return QRect(px(x), px(y), px(w), px(h));
}

QString msGothic() {
  return u"ＭＳ ゴシック"_s;
}
QString msMincho() {
  return u"ＭＳ 明朝"_s;
}
QString msPGothic() {
  return u"ＭＳ Ｐゴシック"_s;
}
QString msPMincho() {
  return u"ＭＳ Ｐ明朝"_s;
}

void installLook() {
  QApplication::setStyle(new ProgramStyle);
  // Fusion keeps each button face it draws in the pixmap cache, an image of
  // the button's size, and the windows hold some sixty buttons of thirty
  // sizes: 0.13 MB to save redrawing rounded rectangles. A face is drawn
  // the same way whether or not the cache keeps it.
  QPixmapCache::setCacheLimit(16);
  narabe::installFontSubstitutes();
  QFont font = QApplication::font();
  font.setHintingPreference(QFont::PreferNoHinting);
  QApplication::setFont(font);
}

QFont designFont(const QString& family, double pointSize, bool bold, bool italic) {
  QFont font(family);
  font.setPointSizeF(pointSize);
  font.setBold(bold);
  font.setItalic(italic);
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

QFont captionFont(const QString& family, double pointSize, bool bold, bool italic) {
  QFont font = designFont(family, pointSize, bold, italic);
  font.setStyleStrategy(QFont::NoFontMerging);
  return font;
}

QColor color(Rgb rgb) {
  return QColor(rgb.r, rgb.g, rgb.b);
}

namespace {

// Under a style sheet the sheet's style decides a widget's palette, so such
// widgets take their colours from a sheet too.
bool underStyleSheet(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget())
    if (!w->styleSheet().isEmpty()) return true;
  return false;
}

}  // namespace

void setWindowBackground(QWidget* window, Rgb background) {
  QPalette palette = window->palette();
  palette.setColor(QPalette::Window, color(background));
  window->setPalette(palette);
  window->setAutoFillBackground(true);
}

void setColours(QWidget* widget, Rgb background, Rgb text) {
  // Colours come from the palette: a style sheet on each of the many
  // captions cost each its own style.
  if (!underStyleSheet(widget)) {
    setWindowBackground(widget, background);
    // Lists and other views paint their contents with Base and Text.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, color(background));
    palette.setColor(QPalette::WindowText, color(text));
    palette.setColor(QPalette::Text, color(text));
    widget->setPalette(palette);
    return;
  }
  const QString sheet = QStringLiteral("background-color: rgb(%1,%2,%3); color: rgb(%4,%5,%6);")
                            .arg(background.r)
                            .arg(background.g)
                            .arg(background.b)
                            .arg(text.r)
                            .arg(text.g)
                            .arg(text.b);
  widget->setStyleSheet(sheet);
}

void setBoxBackground(QWidget* box, Rgb back) {
  if (underStyleSheet(box)) {
    box->setStyleSheet(
        QStringLiteral("background-color: rgb(%1,%2,%3);").arg(back.r).arg(back.g).arg(back.b));
    return;
  }
  QPalette palette = box->palette();
  palette.setColor(QPalette::Base, color(back));
  box->setPalette(palette);
  ProgramStyle::setFlatBox(box);
}

void setBoxColours(QWidget* box, Rgb back, Rgb text) {
  if (underStyleSheet(box)) {
    box->setStyleSheet(
        QStringLiteral("QLineEdit { background-color: rgb(%1,%2,%3); color: rgb(%4,%5,%6);"
                       " border: 1px solid rgb(128,128,128); padding: 0px; }")
            .arg(back.r)
            .arg(back.g)
            .arg(back.b)
            .arg(text.r)
            .arg(text.g)
            .arg(text.b));
    return;
  }
  setBoxBackground(box, back);
  QPalette palette = box->palette();
  palette.setColor(QPalette::Text, color(text));
  box->setPalette(palette);
}

namespace {

QRect availableArea(QWidget* window, QPoint at) {
  QScreen* screen = QGuiApplication::screenAt(at);
  if (!screen) screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// The frame's size as the window system reports it; before the frame is
// known, the window's own size.
QSize frameSize(QWidget* window) {
  const QSize frame = window->frameGeometry().size();
  return frame.isValid() ? frame : window->size();
}

void movePlaced(QWidget* window, QPoint target) {
  const QRect area = availableArea(window, target);
  const QSize frame = frameSize(window);
  int x = std::min(target.x(), area.x() + area.width() - frame.width());
  int y = std::min(target.y(), area.y() + area.height() - frame.height());
  x = std::max(x, area.x());
  y = std::max(y, area.y());
  window->move(x, y);
}

}  // namespace

Qt::WindowFlags ownedWindowFlags() {
  return Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
}

void placeWindow(QWidget* window, QPoint frameTopLeft) {
  if (!window->isVisible()) window->show();
  movePlaced(window, frameTopLeft);
  QPointer<QWidget> guard(window);
  const QSize before = frameSize(window);
  QTimer::singleShot(120, window, [guard, frameTopLeft, before] {
    if (guard && guard->isVisible() && frameSize(guard) != before) movePlaced(guard, frameTopLeft);
  });
}

void centreOnScreen(QWidget* window) {
  if (!window->isVisible()) window->show();
  const QRect area = availableArea(window, window->frameGeometry().center());
  const QSize size = frameSize(window);
  placeWindow(window, QPoint(area.x() + (area.width() - size.width()) / 2,
                             area.y() + (area.height() - size.height()) / 2));
}

void centreHorizontallyAtTop(QWidget* window) {
  if (!window->isVisible()) window->show();
  const QRect area = availableArea(window, window->frameGeometry().center());
  placeWindow(window, QPoint(area.x() + (area.width() - frameSize(window).width()) / 2, area.y()));
}

}  // namespace narabe::ui
