/*
 * Builds a frameless splash window of fixed size with a blue inner frame and three captions, and
 * closes it after kIntervalMs through the injected Timers service. start shows and centres it,
 * takes the keyboard and starts the timer. onTimer stops the timer, releases the keyboard, closes
 * the window and emits finished. A click or key press calls skip, which runs onTimer only while a
 * timer id is held, so a second press or a late tick does nothing.
 */
#include "ui/main/opening.h"

#include "ui/common/look.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

namespace narabe::ui {

namespace {

QLabel* splashLabel(QWidget* parent, const char* name, const char* caption, QRect place,
                    double points, bool boldItalic, Rgb text) {
  auto* label = new QLabel(QString::fromUtf8(caption), parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setFont(captionFont(msPGothic(), points, boldItalic, boldItalic));
  setColours(label, Rgb{0, 0, 255}, text);
  // An empty size means the label sizes itself to its caption and only the top-left corner of
  // place is used, as for the product name.
  if (place.size().isEmpty()) {
    label->adjustSize();
    label->move(place.topLeft());
  } else {
    label->setGeometry(place);
  }
  return label;
}

}  // namespace

Opening::Opening(Timers& timers, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), timers_(timers) {
  setObjectName(QStringLiteral("opening"));
  setFixedSize(px(5925), px(3015));
  setColours(this, Rgb{0, 0, 128});
  setAttribute(Qt::WA_StyledBackground);

  auto* frame = new QFrame(this);
  frame->setObjectName(QStringLiteral("Frame1"));
  frame->setGeometry(twipsRect(150, 60, 5625, 2835));
  frame->setAttribute(Qt::WA_StyledBackground);
  setColours(frame, Rgb{0, 0, 255});

  splashLabel(frame, "lblProductName", "ならべ太郎", QRect(px(360), px(360), 0, 0), 32.25, true,
              Rgb{255, 255, 0});
  splashLabel(frame, "Label2", "３店舗版", twipsRect(3360, 1200, 1815, 495), 20.25, true,
              Rgb{255, 255, 0});
  splashLabel(frame, "Label1", "Ver１．０", twipsRect(1200, 2280, 4335, 375), 11.25, false,
              Rgb{255, 255, 192});
}

Opening::~Opening() {
  stopTimer();
}

void Opening::start() {
  centreOnScreen(this);
  show();
  // A splash window is never given the keyboard by a window manager; it
  // takes it, so that any key ends it as a click does.
  activateWindow();
  grabKeyboard();
  timer_ = timers_.start(kIntervalMs, [this] { onTimer(); });
}

void Opening::stopTimer() {
  // timer_ 0 means no timer runs; resetting it makes later skips and the destructor's call do
  // nothing.
  if (timer_ != 0) timers_.stop(timer_);
  timer_ = 0;
}

void Opening::skip() {
  if (timer_ != 0) onTimer();
}

void Opening::mousePressEvent(QMouseEvent*) {
  skip();
}

void Opening::keyPressEvent(QKeyEvent*) {
  skip();
}

void Opening::onTimer() {
  stopTimer();
  releaseKeyboard();
  close();
  emit finished();
}

}  // namespace narabe::ui
