/*
 * Shared helpers for secondary windows: they close open top-level windows by object name and show
 * failed writes through the platform's message service.
 */
#include "ui/common/mainview.h"

#include <QApplication>
#include <QWidget>

namespace narabe::ui {

void closeWindows(std::initializer_list<const char*> names) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    // Hidden windows are skipped, so only windows on screen are closed.
    if (!w->isVisible()) continue;
    for (const char* name : names)
      if (w->objectName() == QLatin1String(name)) w->close();
  }
}

void report(const Platform& platform, const std::optional<Notice>& failure) {
  if (failure) platform.messages.show(*failure);
}

bool reportAll(const Platform& platform, const QList<Notice>& failures) {
  for (const Notice& failure : failures) platform.messages.show(failure);
  return !failures.isEmpty();
}

}  // namespace narabe::ui
