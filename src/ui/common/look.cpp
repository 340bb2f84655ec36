#include "ui/common/look.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace narabe::ui {

int px(double twips) {
  return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

QRect twipsRect(double x, double y, double w, double h) {
  return QRect(px(x), px(y), px(w), px(h));
}

QString msGothic() {
  return QString::fromUtf8("ＭＳ ゴシック");
}
QString msMincho() {
  return QString::fromUtf8("ＭＳ 明朝");
}
QString msPGothic() {
  return QString::fromUtf8("ＭＳ Ｐゴシック");
}
QString msPMincho() {
  return QString::fromUtf8("ＭＳ Ｐ明朝");
}

void installFontSubstitutes() {
  QFont::insertSubstitution(msGothic(), QStringLiteral("IPAGothic"));
  QFont::insertSubstitution(msMincho(), QStringLiteral("IPAMincho"));
  QFont::insertSubstitution(msPGothic(), QStringLiteral("IPAPGothic"));
  QFont::insertSubstitution(msPMincho(), QStringLiteral("IPAPMincho"));
}

QFont designFont(const QString& family, double pointSize, bool bold, bool italic) {
  QFont font(family);
  font.setPointSizeF(pointSize);
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

QColor color(Rgb rgb) {
  return QColor(rgb.r, rgb.g, rgb.b);
}

void setColours(QWidget* widget, Rgb background, Rgb text) {
  const QString sheet = QStringLiteral("background-color: rgb(%1,%2,%3); color: rgb(%4,%5,%6);")
                            .arg(background.r)
                            .arg(background.g)
                            .arg(background.b)
                            .arg(text.r)
                            .arg(text.g)
                            .arg(text.b);
  widget->setStyleSheet(sheet);
}

void setBoxColours(QWidget* box, Rgb back, Rgb text) {
  box->setStyleSheet(
      QStringLiteral("QLineEdit { background-color: rgb(%1,%2,%3); color: rgb(%4,%5,%6);"
                     " border: 1px solid rgb(128,128,128); padding: 0px; }")
          .arg(back.r)
          .arg(back.g)
          .arg(back.b)
          .arg(text.r)
          .arg(text.g)
          .arg(text.b));
}

namespace {
QRect screenArea(QWidget* window) {
  QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}
}  // namespace

void centreOnScreen(QWidget* window) {
  const QRect area = screenArea(window);
  const QSize size = window->frameGeometry().size();
  window->move(area.x() + (area.width() - size.width()) / 2,
               area.y() + (area.height() - size.height()) / 2);
}

void centreHorizontallyAtTop(QWidget* window) {
  const QRect area = screenArea(window);
  window->move(area.x() + (area.width() - window->frameGeometry().width()) / 2, area.y());
}

}  // namespace narabe::ui
