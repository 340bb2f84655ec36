#pragma once

#include "core/paths.h"
#include "platform/fake/fake_platform.h"
#include "ui/main/form1.h"

#include "support/test_support.h"
#include "ui/prepared_store.h"

#include <QDir>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <utility>

namespace narabe::ui {

// The main window loaded from the code page 932 week (Sunday 2026-12-13, day
// start 6, three members) and shown. With NARABE_SHOTS naming a folder, the
// windows a test lists in shots() are saved there as PNGs after it.
class FixtureWeekTest : public ::testing::Test {
 protected:
  void SetUp() override {
    narabe::test::copyFolder(
        QDir(narabe::test::fixture(QStringLiteral("cp932_week"))).filePath(QStringLiteral("data")),
        dataDirOf(home.path()));
    form.load();
    form.show();
    ASSERT_TRUE(fake.messages.shown().isEmpty());
  }
  void TearDown() override {
    const QString dir = qEnvironmentVariable("NARABE_SHOTS");
    if (dir.isEmpty()) return;
    const QString test =
        QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
    for (const auto& [suffix, widget] : shots())
      widget->grab().save(QDir(dir).filePath(test + u'-' + suffix + QStringLiteral(".png")));
  }
  virtual QList<std::pair<QString, QWidget*>> shots() { return {}; }

  QTemporaryDir home;
  fake::FakePlatform fake;
  Session session{home.path()};
  Form1 form{session, fake.platform()};
};

}  // namespace narabe::ui
