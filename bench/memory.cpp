// Memory of the program on the full week with the member window and the
// weekday summary open: its peak, and what the resident part is made of.
// --mappings lists the resident memory of each mapped file; --main-only
// leaves the two windows closed; --home DIR opens the week narabe_make_week
// wrote there instead of writing one first.
#include "fullweek.h"
#include "platform/qt_platform.h"
#include "session/session.h"
#include "ui/common/look.h"
#include "ui/main/form1.h"
#include "ui/summary/yobisyukei.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>

#include <QMap>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// The named fields of a /proc file of "Name: value kB" lines.
void printFields(const char* file, const QList<QByteArray>& names, const char* prefix) {
  QFile f(QString::fromLatin1(file));
  if (!f.open(QIODevice::ReadOnly)) return;
  for (const QByteArray& line : f.readAll().split('\n')) {
    const qsizetype colon = line.indexOf(':');
    if (colon < 0 || !names.contains(line.left(colon))) continue;
    const QByteArray value = line.mid(colon + 1).trimmed();
    std::printf("%s%s %s\n", prefix, line.left(colon).constData(),
                value.left(value.indexOf(' ')).constData());
  }
}

// The resident kB of each mapped file, and of the anonymous memory, largest
// first.
void printMappings() {
  QFile f(QStringLiteral("/proc/self/smaps"));
  if (!f.open(QIODevice::ReadOnly)) return;
  QMap<QByteArray, long> rss;
  QByteArray current;
  for (const QByteArray& line : f.readAll().split('\n')) {
    if (line.isEmpty()) continue;
    if (!line.contains(':') || line.indexOf(' ') < line.indexOf(':')) {
      // "start-end perms offset dev inode [path]"
      const QList<QByteArray> parts = line.simplified().split(' ');
      current = parts.size() >= 6 ? parts[5] : QByteArray("[anonymous]");
    } else if (line.startsWith("Rss:")) {
      rss[current] += line.mid(4).trimmed().split(' ')[0].toLong();
    }
  }
  QList<std::pair<long, QByteArray>> sorted;
  for (auto it = rss.cbegin(); it != rss.cend(); ++it) sorted.append({it.value(), it.key()});
  std::sort(sorted.begin(), sorted.end(), std::greater<>());
  for (const auto& [kb, name] : sorted)
    if (kb >= 256) std::printf("  %6ld kB  %s\n", kb, name.constData());
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  narabe::ui::installLook();
  // Writing the week is the bench's work, not the program's: given a folder,
  // the probe only opens what is there.
  const qsizetype homeAt = app.arguments().indexOf(QStringLiteral("--home"));
  QTemporaryDir made;
  QString home;
  if (homeAt > 0 && homeAt + 1 < app.arguments().size()) {
    home = app.arguments().at(homeAt + 1);
  } else {
    home = made.path();
    narabe::fillHome(home);
  }
  narabe::QtPlatform qt(std::make_unique<narabe::StderrMessageBox>(), QString());
  narabe::Session session(home);
  narabe::ui::Form1 form(session, qt.platform());
  if (!form.load()) return 1;
  form.show();
  if (!app.arguments().contains(QStringLiteral("--main-only"))) {
    // The weekday summary with both lists filled by "更新", and the member
    // window beside it: opening one closes the other, so the summary is
    // shown again as it was.
    form.findChild<QAction*>(QStringLiteral("mnu_sousa_yobi"))->trigger();
    for (const char* update : {"Command1_0", "Command1_1"})
      form.summaryWindow()->findChild<QPushButton*>(QString::fromLatin1(update))->click();
    form.findChild<QAction*>(QStringLiteral("mnu_sosa_mem"))->trigger();
    form.summaryWindow()->show();
  }
  // Every window mapped and painted, as a user would see them.
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < 1500) {
    app.processEvents();
    QThread::msleep(10);
  }
  printFields("/proc/self/status", {"VmHWM", "VmRSS", "RssAnon", "RssFile", "RssShmem"}, "");
  if (app.arguments().contains(QStringLiteral("--mappings"))) printMappings();
  return 0;
}
