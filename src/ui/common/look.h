#pragma once

#include "platform/canvas.h"

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>

class QWidget;

namespace narabe::ui {

// Window geometry is designed in twips; 15 twips make one logical pixel, and
// Qt's device pixel ratio takes care of high-resolution screens.
inline constexpr double kTwipsPerPixel = 15.0;
int px(double twips);
QRect twipsRect(double x, double y, double w, double h);

// The program's style and fonts, set once the application exists. The
// design fonts are the Windows Japanese ones; they map to the IPA fonts.
void installLook();
QString msGothic();   // "ＭＳ ゴシック"
QString msMincho();   // "ＭＳ 明朝"
QString msPGothic();  // "ＭＳ Ｐゴシック"
QString msPMincho();  // "ＭＳ Ｐ明朝"
QFont designFont(const QString& family, double pointSize, bool bold = false, bool italic = false);
// The same for the program's own captions, which never show what a user
// typed: the installed IPA fonts have every character of them, so no
// fallback font is looked for (a search through all installed fonts for
// each family and script, at start-up).
QFont captionFont(const QString& family, double pointSize, bool bold = false, bool italic = false);

QColor color(Rgb rgb);
// Background and text colours of a control, through its palette (or a
// style sheet under a window that has one).
void setColours(QWidget* widget, Rgb background, Rgb text = Rgb{0, 0, 0});

// A window's background colour, which its captions show through.
void setWindowBackground(QWidget* window, Rgb background);

// A text box's colours, with the thin grey frame of the design.
void setBoxColours(QWidget* box, Rgb background, Rgb text);
// The same with the usual text colour, greyed while the box is disabled.
void setBoxBackground(QWidget* box, Rgb background);

// The flags of a secondary window: owned by the main window, it stays above
// it as a tool window of the main window does.
Qt::WindowFlags ownedWindowFlags();

// Shows the window and moves it so that its outer frame's top-left corner is
// at frameTopLeft, then wholly inside the available area of its screen. The
// window manager adds its frame only after the window is shown, so the
// placement is made again once the frame is known.
void placeWindow(QWidget* window, QPoint frameTopLeft);

// Centres a window on its screen (or only horizontally, top at the screen's
// top), through placeWindow.
void centreOnScreen(QWidget* window);
void centreHorizontallyAtTop(QWidget* window);

}  // namespace narabe::ui
