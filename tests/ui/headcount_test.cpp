#include "staffing/demand.h"
#include "store/storefile.h"
#include "ui/common/picturebox.h"
#include "ui/headcount/form2.h"

#include "ui/fixture_week.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace narabe::ui {
namespace {

using Kind = fake::RecordingCanvas::Kind;

class HeadcountTest : public FixtureWeekTest {
 protected:
  void SetUp() override {
    FixtureWeekTest::SetUp();
    for (int row = 0; row < 4; ++row) form2()->chart(row)->setMirror(&drawn[row]);
  }
  QList<std::pair<QString, QWidget*>> shots() override {
    return {{QStringLiteral("form2"), form.headcountWindow()}};
  }
  Form2* form2() { return form.headcountWindow(); }
  void press(const char* name) {
    QTest::mouseClick(form2()->findChild<QPushButton*>(QString::fromLatin1(name)), Qt::LeftButton);
  }
  // The colours of the polylines drawn on a row since it was last cleared.
  QList<Rgb> colours(int row) {
    QList<Rgb> out;
    for (const auto& op : drawn[row].ops) {
      if (op.kind == Kind::Clear) out.clear();
      if (op.kind == Kind::Line && !out.contains(op.colour)) out.append(op.colour);
    }
    return out;
  }
  fake::RecordingCanvas drawn[4];
};

// No caption covers another: the hour captions and the scale beside each
// chart stand apart.
TEST_F(HeadcountTest, NoCaptionCoversAnother) {
  QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("Command10")), Qt::LeftButton);
  ASSERT_TRUE(form2()->isVisible());
  QList<QLabel*> labels = form2()->findChildren<QLabel*>();
  for (QLabel* a : labels) {
    if (a->text().isEmpty() || !a->isVisibleTo(form2())) continue;
    // The text's own extent within the label.
    const auto inked = [](QLabel* l) {
      QRect r = l->geometry();
      const int w = l->fontMetrics().horizontalAdvance(l->text());
      if (l->alignment() & Qt::AlignRight)
        r.setLeft(r.right() - w);
      else if (!(l->alignment() & Qt::AlignHCenter))
        r.setWidth(w);
      return r;
    };
    for (QLabel* b : labels) {
      if (a == b || b->text().isEmpty() || !b->isVisibleTo(form2())) continue;
      EXPECT_FALSE(inked(a).intersects(b->geometry()) && b->autoFillBackground())
          << a->text().toStdString() << " under " << b->text().toStdString();
    }
  }
}

TEST_F(HeadcountTest, UpdateThreeStoresAndPrint) {
  QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("Command10")), Qt::LeftButton);
  ASSERT_TRUE(form2()->isVisible());
  EXPECT_EQ(form2()->windowTitle(), u"人数割り当て"_s);
  EXPECT_EQ(form2()->findChild<QLineEdit*>(QStringLiteral("Text9"))->text(), u"12/13"_s);
  EXPECT_EQ(form2()->findChild<QLineEdit*>(QStringLiteral("Text7"))->text(), u"水"_s);
  // The opening filed the current store.
  EXPECT_TRUE(QFile::exists(storeFilePath(form.dataDir(), 1)));

  press("Command3");  // nothing drawn yet
  EXPECT_EQ(fake.messages.shown().last().text, u"更新をクリックしてから印刷してください！"_s);
  EXPECT_TRUE(fake.printer.documents.isEmpty());

  press("Command1");
  EXPECT_EQ(form2()->fuka_koshin, 1);
  for (int row = 0; row < 4; ++row) {
    const auto lines = drawn[row].of(Kind::Line);
    ASSERT_EQ(lines.size(), 95) << row;
    EXPECT_EQ(lines[0].widthPx, 2);
    EXPECT_EQ(lines[0].colour, (Rgb{0, 0, 255}));
  }
  // Sunday's fixture: one person from the day before to 4 o'clock.
  EXPECT_EQ(drawn[0].of(Kind::Line)[0].y1, 972);
  EXPECT_EQ(drawn[2].of(Kind::Line)[0].y1, 1200);  // Tuesday is empty

  press("Command4");  // ３店舗同時
  EXPECT_EQ(form2()->wari, 1);
  EXPECT_EQ(colours(0), (QList<Rgb>{{0, 0, 255}, {255, 0, 0}, {0, 0, 0}}));
  // Stores 2 and 3 have no file yet: empty weeks, and nothing said.
  EXPECT_EQ(drawn[0].ops.last().y1, 1190);

  fake.messages.clear();
  fake.messages.script(Answer::Ok);
  press("Command3");
  ASSERT_EQ(fake.printer.documents.size(), 1);
  int colouredLines = 0;
  for (const auto& op : fake.printer.documents[0].pages[0].of(Kind::Line))
    if (op.widthPx == 6 && op.x1 >= 1545) ++colouredLines;
  EXPECT_EQ(colouredLines, 3 * 7 * 95);
}

// Three stores shown: an edit of the current store is counted at once, not
// as its store file held it when the window opened.
TEST_F(HeadcountTest, ThreeStoresFollowAnEditOfTheCurrentStore) {
  QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("Command10")), Qt::LeftButton);
  press("Command4");                              // ３店舗同時
  ASSERT_EQ(drawn[0].of(Kind::Line)[0].y1, 972);  // Sunday: one person
  ASSERT_TRUE(form.session().clear(Clear::Weekday, 0).isEmpty());
  EXPECT_EQ(form2()->wari, 1);
  EXPECT_EQ(drawn[0].of(Kind::Line).last().colour, (Rgb{0, 0, 0}));
  QList<double> storeOne;
  for (const auto& op : drawn[0].ops) {
    if (op.kind == Kind::Clear) storeOne.clear();
    if (op.kind == Kind::Line && op.colour == (Rgb{0, 0, 255})) storeOne.append(op.y1);
  }
  ASSERT_FALSE(storeOne.isEmpty());
  EXPECT_EQ(storeOne[0], 1200);  // nobody left on Sunday
}

// Monday, worked out by hand, day start 0: one person 9:00-12:00 and one
// 15:00-16:00; two needed from 9 to 13 and at 15. Red: 12 quarter hours
// short by one, 4 by two and 4 by one, 20 in all; missing 24 quarter hours
// of a person, 6:00.
TEST_F(HeadcountTest, TheRequiredHeadcountShowsWhereTheWeekIsShort) {
  test::prepareStore(form.session(), [](Store& s) {
    const QDate sunday = s.week.sun_day;
    s.week = StoreWeek{};
    s.week.sun_day = sunday;
    s.options.s_time = 0;
    s.week.setName(SlotRef{1, 0}, u"山田"_s);
    s.week.setInterval(SlotRef{1, 0}, 1, 9.0f, 12.0f);
    s.week.setName(SlotRef{1, 1}, u"佐藤"_s);
    s.week.setInterval(SlotRef{1, 1}, 1, 15.0f, 16.0f);
  });
  Demand demand;
  for (int h : {9, 10, 11, 12, 15}) demand.need[1][static_cast<size_t>(h)] = 2;
  ASSERT_TRUE(form.session().setDemand(1, demand).isEmpty());
  QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("Command10")), Qt::LeftButton);
  press("Command1");  // 更新
  ASSERT_EQ(form2()->rowDay(1), 1);
  const auto red = [&](int row) {
    int n = 0;
    for (const auto& op : drawn[row].of(Kind::FillRect))
      if (op.colour == (Rgb{255, 0, 0})) ++n;
    return n;
  };
  EXPECT_EQ(red(1), 20);
  EXPECT_EQ(red(0), 0);
  EXPECT_EQ(form2()->findChild<QLabel*>(QStringLiteral("Shortfall1"))->text(),
            u"不足 6:00（9時～13時 ほか）"_s);
  EXPECT_TRUE(form2()->findChild<QLabel*>(QStringLiteral("Shortfall0"))->text().isEmpty());
  // The requirement line in its own colour over the counts.
  bool line = false;
  for (const auto& op : drawn[1].of(Kind::Line)) line = line || op.colour == (Rgb{0, 160, 0});
  EXPECT_TRUE(line);

  // A second person at 12:00-13:00: the window redraws after the edit.
  ASSERT_TRUE(form.session().setName(SlotRef{1, 2}, u"田中"_s).isEmpty());
  test::prepareStore(form.session(), [](Store& s) {
    s.week.setInterval(SlotRef{1, 2}, 1, 12.0f, 13.0f);
  });
  EXPECT_EQ(form2()->findChild<QLabel*>(QStringLiteral("Shortfall1"))->text(),
            u"不足 5:00（9時～13時 ほか）"_s);

  // The print shows the same line.
  fake.messages.script(Answer::Ok);
  press("Command3");
  ASSERT_EQ(fake.printer.documents.size(), 1);
  QStringList printed;
  for (const auto& op : fake.printer.documents[0].pages[0].ops) printed.append(op.text);
  EXPECT_TRUE(printed.contains(u"12/14(月)　不足 5:00（9時～13時 ほか）"_s))
      << printed.join(u'|').toStdString();
}

TEST_F(HeadcountTest, OneStoreAndTheDayButtonsKeepTheMode) {
  QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("Command10")), Qt::LeftButton);
  auto* store2 = form2()->findChild<QLabel*>(QStringLiteral("Label5"));
  QTest::mouseClick(store2, Qt::LeftButton);
  EXPECT_EQ(colours(1), QList<Rgb>{(Rgb{255, 0, 0})});
  press("Command13_7");  // 金
  EXPECT_EQ(form2()->wari, 1);
  EXPECT_EQ(colours(1), QList<Rgb>{(Rgb{255, 0, 0})});
  EXPECT_EQ(form2()->rowDay(1), 6);

  form2()->n_scr_no = 5;
  press("Command13_0");  // 翌日
  EXPECT_EQ(form2()->rowDay(0), 6);
  EXPECT_EQ(form2()->rowDay(1), 0);
  EXPECT_EQ(form2()->findChild<QLineEdit*>(QStringLiteral("Text1"))->text(), u"12/13"_s);
}

TEST_F(HeadcountTest, ADamagedStoreFileIsSaidOnceWithItsName) {
  test::writeBytes(storeFilePath(form.dataDir(), 3), " 1\r\nname\r\n");
  QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("Command10")), Qt::LeftButton);
  press("Command4");
  ASSERT_EQ(fake.messages.shown().size(), 1);
  EXPECT_EQ(fake.messages.shown()[0].text,
            u"ファイルエラーです。読み込んだデータは保証されません。\r\n"_s +
                storeFilePath(form.dataDir(), 3));
}

}  // namespace
}  // namespace narabe::ui
