#include "cli/cli.h"

#include "core/paths.h"
#include "core/store.h"

#include <QDir>

namespace narabe::cli {

namespace {

const char kUsage[] =
    "usage: narabe-cli [--home DIR] json\n"
    "  json   print the current store of DIR/data as JSON (messages go to standard error)\n";

QString jsonString(const QString& s) {
  QString out = QStringLiteral("\"");
  for (QChar c : s) {
    switch (c.unicode()) {
      case u'"':
        out += QStringLiteral("\\\"");
        break;
      case u'\\':
        out += QStringLiteral("\\\\");
        break;
      case u'\n':
        out += QStringLiteral("\\n");
        break;
      case u'\r':
        out += QStringLiteral("\\r");
        break;
      case u'\t':
        out += QStringLiteral("\\t");
        break;
      default:
        if (c.unicode() < 0x20)
          out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
          out += c;
    }
  }
  return out + u'"';
}

QString jsonNumber(double v) {
  return QString::number(v, 'g', 7);
}

QString weekJson(const StoreWeek& week) {
  QStringList slotTexts;
  for (int d = 0; d < kDays; ++d) {
    for (int s = 0; s < kSlotsPerDay; ++s) {
      const SlotRef ref{d, s};
      QStringList times;
      for (int j = 1; j <= kInputs; ++j)
        times.append(QStringLiteral("[%1, %2]")
                         .arg(jsonNumber(week.start(ref, j)), jsonNumber(week.end(ref, j))));
      slotTexts.append(
          QStringLiteral("{\"name\": %1, \"times\": [%2], \"teate\": %3, \"buai\": %4}")
              .arg(jsonString(week.name(ref)), times.join(QStringLiteral(", ")),
                   jsonNumber(week.teate(ref)), jsonNumber(week.buai(ref))));
    }
  }
  return QStringLiteral("{\"sun_day\": %1, \"slots\": [%2]}")
      .arg(jsonString(week.sun_day.toString(Qt::ISODate)), slotTexts.join(QStringLiteral(", ")));
}

}  // namespace

int run(const QStringList& args, QByteArray& out, QByteArray& err) {
  QString home;
  QStringList rest;
  for (qsizetype i = 0; i < args.size(); ++i) {
    if (args[i] == QStringLiteral("--home")) {
      if (i + 1 >= args.size()) {
        err += kUsage;
        return 2;
      }
      home = args[++i];
    } else {
      rest.append(args[i]);
    }
  }
  if (rest != QStringList{QStringLiteral("json")}) {
    err += kUsage;
    return 2;
  }
  const QString folder = home.isEmpty() ? programFolder() : QDir(home).absolutePath();
  const Notify notify = [&err](const Notice& n) { err += oneLineMessage(n).toUtf8() + '\n'; };
  Store store;
  loadWorkingStore(dataDirOf(folder), store, notify, false);
  out += weekJson(store.week).toUtf8() + '\n';
  return 0;
}

}  // namespace narabe::cli
