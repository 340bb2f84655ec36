// The floor the program is measured against in the same run: a bare Qt
// Widgets window with one label in the IPA font, started the same way.
// With NARABE_STARTUP_PROBE it prints "drawn <ms>" once painted and ends;
// with --memory it stays 1.5 s mapped and painted, then prints its peak.
#include "app/quitwhenpainted.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <cstdio>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QLabel label(QString::fromUtf8("ならべ太郎３店舗版"));
  label.setFont(QFont(QStringLiteral("IPAGothic"), 12));
  if (qEnvironmentVariableIsSet("NARABE_STARTUP_PROBE"))
    label.installEventFilter(new QuitWhenPainted(&label));
  label.show();
  if (!app.arguments().contains(QStringLiteral("--memory"))) return app.exec();
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < 1500) {
    app.processEvents();
    QThread::msleep(10);
  }
  QFile status(QStringLiteral("/proc/self/status"));
  if (status.open(QIODevice::ReadOnly))
    for (const QByteArray& line : status.readAll().split('\n'))
      if (line.startsWith("VmHWM:"))
        std::printf("VmHWM %s\n", line.mid(6).trimmed().split(' ')[0].constData());
  return 0;
}
