/*
 * Builds the waiting window with its two captions. It keeps at most one pending close timer in
 * timer_, where 0 means none.
 */
#include "ui/common/taiki.h"

#include "ui/common/look.h"

#include <QLabel>

using namespace Qt::StringLiterals;

namespace narabe::ui {

Taiki::Taiki(Timers& timers, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint), timers_(timers) {
  setObjectName(QStringLiteral("taiki"));
  setWindowTitle(u"待機中"_s);
  setFixedSize(px(4305), px(1485));
  auto* label1 = new QLabel(u"設定中！"_s, this);
  label1->setObjectName(QStringLiteral("Label1"));
  label1->move(px(1680), px(360));
  auto* label2 = new QLabel(u"しばらくお待ち下さい。"_s, this);
  label2->setObjectName(QStringLiteral("Label2"));
  label2->move(px(1200), px(840));
}

Taiki::~Taiki() {
  // Stops the pending callback, which would otherwise call close() on a destroyed window.
  if (timer_ != 0) timers_.stop(timer_);
}

void Taiki::showWaiting() {
  centreOnScreen(this);
  show();
  if (timer_ != 0) timers_.stop(timer_);
  timer_ = timers_.start(kIntervalMs, [this] {
    // Cleared first, so neither the destructor nor a later showing stops a timer that has already
    // fired.
    timer_ = 0;
    close();
  });
}

}  // namespace narabe::ui
