/*
 * Checks how summaryPrintJob turns SummaryLists into a print job: the confirmation question, a
 * refusal message when nothing valid is chosen, or a document of PrintLine pages with a font
 * family and point size per line plus a list of waits. Helpers build numbered lines and flatten a
 * page to its texts, so each test compares whole pages, their tails, or the lines after the column
 * heading. The no-money variants are checked two ways: through detailWithoutMoney on single lines,
 * and through a whole SummaryNoMoney page.
 */
#include "pay/summaryprint.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace narabe {
namespace {

QStringList numberedLines(int n) {
  QStringList lines;
  for (int i = 0; i < n; ++i) lines.append(QStringLiteral("line %1").arg(i));
  return lines;
}

// The body lines of a page: those after the heading on the first page.
QStringList texts(const QList<PrintLine>& page) {
  // Every line's text is kept, header and heading included, which is why the checks below look at
  // last lines or search for the heading.
  QStringList out;
  for (const PrintLine& l : page) out.append(l.text);
  return out;
}

TEST(SummaryPrint, DetailPagesBreakEverySeventyFromTheSixtyFourth) {
  SummaryLists lists;
  lists.detail = numberedLines(65);
  const SummaryPrintJob job = summaryPrintJob(SummaryPrint::Detail, lists);
  ASSERT_FALSE(job.refusal);
  ASSERT_EQ(job.document.pages.size(), 2);
  const QStringList first = texts(job.document.pages[0]);
  EXPECT_EQ(first.last(), u"　　　line 63"_s);
  EXPECT_EQ(texts(job.document.pages[1]), (QStringList{u" "_s, u" "_s, u"　　　line 64"_s}));
  // Two pages give two waits, as the single page in the next test gives one.
  EXPECT_EQ(job.document.waits.size(), 2);

  // At exactly 64 lines the break still happens, leaving a second page that holds only the two
  // spacer lines.
  lists.detail = numberedLines(64);
  const SummaryPrintJob exact = summaryPrintJob(SummaryPrint::Detail, lists);
  ASSERT_EQ(exact.document.pages.size(), 2);
  EXPECT_EQ(texts(exact.document.pages[1]), (QStringList{u" "_s, u" "_s}));
}

TEST(SummaryPrint, HeaderFontsAndHeading) {
  SummaryLists lists;
  lists.summary = {u"x"_s};
  const SummaryPrintJob job = summaryPrintJob(SummaryPrint::Summary, lists);
  EXPECT_EQ(job.question, u"曜日毎集計表の印刷を実行します。プリンターの準備はＯＫですか？"_s);
  const QList<PrintLine>& page = job.document.pages[0];
  // The header puts the 11-point Mincho title at index 2 and 10-point Gothic at index 4, the
  // column heading at 6, and the single body line at 7.
  ASSERT_EQ(page.size(), 8);
  EXPECT_EQ(page[2].text, u"　　　　曜日毎集計表"_s);
  EXPECT_EQ(page[2].pointSize, 11);
  EXPECT_EQ(page[2].fontFamily, u"ＭＳ 明朝"_s);
  EXPECT_EQ(page[4].fontFamily, u"ＭＳ ゴシック"_s);
  EXPECT_EQ(page[4].pointSize, 10);
  EXPECT_TRUE(page[6].text.startsWith(u"　　　　日付  　合計時間"_s));
  EXPECT_EQ(page[7].text, u"　　　x"_s);
  EXPECT_EQ(page[7].pointSize, 10);
  EXPECT_EQ(job.document.waits, (QList<std::pair<int, int>>{{0, 5}}));
}

TEST(SummaryPrint, WeekdaySummaryWithoutMoneyHasEightLines) {
  QStringList summary;
  for (int d = 0; d < 7; ++d)
    summary.append(u"12/13(日)　0011:45 005:45 000:15 002:15 003:45 99999 119536 　02"_s);
  summary.append(u"時給合計 　0062:00 035:00 032:45 008:45 018:15 99999 119536   04"_s);
  summary.append(u"――――"_s);
  summary.append(u"固定給分の週換算　　＝  0046666円"_s);
  SummaryLists lists;
  lists.summary = summary;
  // Each day line and the total lose the two money fields "99999 119536"; the separator and the
  // fixed-pay line do not appear after the heading, where exactly eight lines remain.
  const SummaryPrintJob job = summaryPrintJob(SummaryPrint::SummaryNoMoney, lists);
  const QStringList page = texts(job.document.pages[0]);
  const qsizetype heading =
      page.indexOf(u"　　　　日付　　合計時間  通常　 時外　 早朝　 深夜   人数"_s);
  ASSERT_GE(heading, 0);
  const QStringList body = page.mid(heading + 1);
  ASSERT_EQ(body.size(), 8);
  EXPECT_EQ(body[0], u"　　　12/13(日)　0011:45 005:45 000:15 002:15 003:45 　02"_s);
  EXPECT_EQ(body[7], u"　　　時給合計 　0062:00 035:00 032:45 008:45 018:15   04"_s);
}

TEST(SummaryPrint, DetailWithoutMoneyKeepsHoursAndInputs) {
  // The name, date and hours stay, the four money fields 008037 01500 05000 014537 go, and the
  // four time ranges stay.
  EXPECT_EQ(
      detailWithoutMoney(u"山田～太郎・12/13(日) 07:45 008037 01500 05000 014537"
                         "　06:00～10:00　11:30～15:15　00:00～00:00　00:00～00:00"_s),
      u"山田～太郎・12/13(日) 07:45　06:00～10:00　11:30～15:15　00:00～00:00　00:00～00:00"_s);
  EXPECT_EQ(detailWithoutMoney(u"山田～太郎・個人合計 007:45 008037 01500 05000 014537"_s),
            u"山田～太郎・個人合計 007:45"_s);
  // A line with no fields comes back unchanged.
  EXPECT_EQ(detailWithoutMoney(u"――――"_s), u"――――"_s);
}

TEST(SummaryPrint, OneMemberAndAllMembers) {
  SummaryLists lists;
  lists.perMember = true;
  lists.detail = {u"山田太郎・・12/13(日) 07:45 ..."_s, u"山田太郎・・個人合計 007:45"_s,
                  u"★★★個人別月間予想 033:13 034446"_s, u"―――――――――"_s,
                  u"長谷川太郎さ12/14(月) 01:00 ..."_s, u"長谷川太郎さ個人合計 001:00"_s,
                  u"★★★個人別月間予想 001:00 000000"_s, u"―――――――――"_s};
  const struct {
    int selected;
    const char* refusal;
  } refusals[] = {{-1, "誰の情報を印刷するか、左のリストから選んで下さい。"},
                  {2, "無効な箇所が選択されています。メンバー名が入った箇所を選んで下さい。"},
                  {4, "無効な箇所が選択されています。メンバー名が入った箇所を選んで下さい。"}};
  for (const auto& r : refusals) {
    lists.selected = r.selected;
    EXPECT_EQ(summaryPrintJob(SummaryPrint::Member, lists).refusal.value_or(QString()),
              QString::fromUtf8(r.refusal));
  }
  lists.selected = 1;  // the 個人合計 line
  // Selecting a member's total line prints that member's date and total lines, and not the ★ line
  // or separator after them.
  const SummaryPrintJob one = summaryPrintJob(SummaryPrint::Member, lists);
  ASSERT_FALSE(one.refusal);
  const QStringList page = texts(one.document.pages[0]);
  EXPECT_EQ(page.mid(page.size() - 2), (QStringList{u"　　　山田太郎・・12/13(日) 07:45 ..."_s,
                                                    u"　　　山田太郎・・個人合計 007:45"_s}));

  // All members: the long name's lines are skipped, and the last separator
  // starts no empty page.
  const SummaryPrintJob all = summaryPrintJob(SummaryPrint::AllMembers, lists);
  // One page per member block: the second still exists but holds no lines of the skipped member.
  ASSERT_EQ(all.document.pages.size(), 2);
  EXPECT_TRUE(texts(all.document.pages[0]).contains(u"　　　山田太郎・・個人合計 007:45"_s));
  const QStringList second = texts(all.document.pages[1]);
  EXPECT_EQ(second.size(), 5);  // the header and heading only
}

TEST(SummaryPrint, AnEmptyListIsRefused) {
  SummaryLists lists;
  // With every list empty, even the Detail kind returns this refusal instead of pages.
  EXPECT_EQ(summaryPrintJob(SummaryPrint::Detail, lists).refusal.value_or(QString()),
            u"印刷するデータがありません。「更新」をクリックしてから印刷してください。"_s);
}

}  // namespace
}  // namespace narabe
