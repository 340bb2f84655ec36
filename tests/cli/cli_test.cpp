#include "cli/cli.h"

#include "support/test_support.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace narabe {
namespace {

struct CliRun {
  int code;
  QByteArray out;
  QByteArray err;
};

CliRun cli(const QStringList& args) {
  CliRun r{0, {}, {}};
  r.code = cli::run(args, r.out, r.err);
  return r;
}

TEST(CliJson, PrintsTheWeekOfTheDataFolder) {
  const CliRun r = cli({QStringLiteral("--home"), test::fixture(QStringLiteral("cp932_week")),
                        QStringLiteral("json")});
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  EXPECT_TRUE(r.err.isEmpty());
  const QJsonObject root = QJsonDocument::fromJson(r.out).object();
  EXPECT_EQ(root.value(QStringLiteral("sun_day")).toString(), QStringLiteral("2026-12-13"));
  const QJsonArray slotList = root.value(QStringLiteral("slots")).toArray();
  ASSERT_EQ(slotList.size(), 112);
  const QJsonObject first = slotList[0].toObject();
  EXPECT_EQ(first.value(QStringLiteral("name")).toString(), QString::fromUtf8("山田～太郎"));
  EXPECT_EQ(first.value(QStringLiteral("times")).toArray()[0].toArray(), (QJsonArray{-1, 4}));
  EXPECT_EQ(first.value(QStringLiteral("times")).toArray()[1].toArray(), (QJsonArray{5.5, 9.25}));
  EXPECT_EQ(first.value(QStringLiteral("teate")).toDouble(), 1500);
  EXPECT_EQ(first.value(QStringLiteral("buai")).toDouble(), 120000);
  EXPECT_EQ(slotList[16].toObject().value(QStringLiteral("name")).toString(),
            QString::fromUtf8("小林,誠"));
  // Members appear in this order.
  EXPECT_TRUE(r.out.startsWith("{\"sun_day\": \"2026-12-13\", \"slots\": [{\"name\": "));
}

TEST(CliJson, MessagesGoToStandardErrorAndNothingIsCreated) {
  QTemporaryDir home;
  const CliRun r = cli({QStringLiteral("--home"), home.path(), QStringLiteral("json")});
  EXPECT_EQ(r.code, 0);
  const QStringList lines = QString::fromUtf8(r.err).split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 5);
  EXPECT_EQ(lines[0],
            QString::fromUtf8(
                "注意: データを保存しておくフォルダが見つかりません。自動的に作成します。"));
  EXPECT_EQ(
      lines[4],
      QString::fromUtf8(
          "注意: "
          "手当・売上のデータを保存するファイルが見つかりません。データは０に設定されます。"));
  EXPECT_FALSE(QDir(QDir(home.path()).filePath(QStringLiteral("data"))).exists());
  EXPECT_EQ(QJsonDocument::fromJson(r.out).object().value(QStringLiteral("sun_day")).toString(),
            QStringLiteral("2001-12-30"));
}

TEST(CliJson, UnusableArgumentsGiveUsageAndExitCode2) {
  const QStringList bad[] = {{},
                             {QStringLiteral("--home")},
                             {QStringLiteral("jsn")},
                             {QStringLiteral("json"), QStringLiteral("extra")}};
  for (const QStringList& args : bad) {
    const CliRun r = cli(args);
    EXPECT_EQ(r.code, 2) << args.join(u' ').toStdString();
    EXPECT_TRUE(r.err.startsWith("usage: narabe-cli"));
    EXPECT_TRUE(r.out.isEmpty());
  }
}

TEST(CliJson, TheExecutableWritesStdoutAndStderrApart) {
  QTemporaryDir home;
  QProcess process;
  process.start(QString::fromUtf8(NARABE_CLI_EXE),
                {QStringLiteral("--home"), home.path(), QStringLiteral("json")});
  ASSERT_TRUE(process.waitForFinished(30000));
  EXPECT_EQ(process.exitCode(), 0);
  EXPECT_TRUE(process.readAllStandardOutput().startsWith("{\"sun_day\": \"2001-12-30\""));
  EXPECT_TRUE(
      QString::fromUtf8(process.readAllStandardError()).startsWith(QString::fromUtf8("注意: ")));
}

}  // namespace
}  // namespace narabe
