/*
 * Checks the help pages: the helpPages table that orders and titles them, helpPageAfter paging
 * through it, and helpLines splitting CP932 bytes into item lines. It also checks readHelpPage and
 * manualHtml reading the help files kept beside the fixtures directory.
 */
#include "help/help.h"

#include "core/linerecord.h"

#include "support/test_support.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace narabe {
namespace {

TEST(Help, PagingWrapsAndTitles) {
  // Paging wraps at both ends: back from page 0 goes to page 14, and forward from 14 goes to 0.
  EXPECT_EQ(helpPageAfter(0, false), 14);
  EXPECT_EQ(helpPageAfter(14, true), 0);
  EXPECT_EQ(helpPageAfter(2, true), 3);
  EXPECT_EQ(QString::fromUtf8(helpPages()[14].menuTitle), u"変更部分の説明"_s);
  EXPECT_EQ(QString::fromUtf8(helpPages()[2].menuTitle), u"メンバー登録の方法"_s);
  EXPECT_EQ(QString::fromUtf8(helpPages()[2].pagingTitle), u"メンバーの登録方法"_s);
}

TEST(Help, LinesAreItemsWithoutTheirFirstCharacter) {
  const QByteArray bytes =
      encodeCp932(u"*見出し\r\n*  二つの空白\r\n*前半,後半\r\n\"*引用,中\"\r\n*\r\n"_s);
  // Lines are cut at commas outside quotes, and every item, not only the first of a line, loses
  // its first character, so the second item "後半" becomes "半". A lone "*" gives an empty item.
  EXPECT_EQ(helpLines(bytes, 201), (QStringList{u"見出し"_s, u"  二つの空白"_s, u"前半"_s, u"半"_s,
                                                u"引用,中"_s, QString()}));
  // The second argument caps the number of items returned.
  EXPECT_EQ(helpLines(bytes, 2).size(), 2);  // items past the limit are not shown
}

TEST(Help, ThePagesStayWithinTheirLimitsAndNoLineIsCutByAComma) {
  const QString dir =
      QDir(QString::fromUtf8(NARABE_FIXTURES)).filePath(QStringLiteral("../../help"));
  for (int n = 0; n < kHelpPages; ++n) {
    const HelpPage& page = helpPages()[n];
    SCOPED_TRACE(page.file);
    const QByteArray bytes = test::readAll(QDir(dir).filePath(QString::fromLatin1(page.file)));
    ASSERT_FALSE(bytes.isEmpty());
    // SkipEmptyParts keeps the final CRLF from adding an empty line.
    const QStringList raw = decodeCp932(bytes).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    for (const QString& line : raw) EXPECT_TRUE(line.startsWith(u"*"_s)) << line.toStdString();
    // One item per line: no comma split a line by mistake.
    const QStringList lines = helpLines(bytes, 100000);
    EXPECT_EQ(lines.size(), raw.size());
    EXPECT_LE(lines.size(), page.menuLimit);
    const HelpRead read = readHelpPage(dir, n, false);
    ASSERT_TRUE(read.found);
    // The page read back starts with the first two characters of its menu title.
    EXPECT_EQ(read.lines.first(),
              QString::fromUtf8(page.menuTitle).left(2) + read.lines.first().mid(2));
  }
}

TEST(Help, TheManualHoldsEveryPageAndTheBackupSection) {
  const QString dir =
      QDir(QString::fromUtf8(NARABE_FIXTURES)).filePath(QStringLiteral("../../help"));
  const QString html = manualHtml(dir);
  for (const HelpPage& page : helpPages())
    EXPECT_TRUE(html.contains(QString::fromUtf8(page.menuTitle))) << page.file;
  EXPECT_TRUE(html.contains(u"データの置き場所とバックアップ"_s));
  EXPECT_TRUE(html.contains(u"<ol>"_s));
  // The features beyond the first version are explained too.
  for (const QString& feature : {u"【労働時間チェック】"_s, u"【カレンダー形式で出力】"_s})
    EXPECT_TRUE(html.contains(feature)) << feature.toStdString();
  QTemporaryDir empty;
  // A directory without the page files reports found as false.
  EXPECT_FALSE(readHelpPage(empty.path(), 0, false).found);
}

}  // namespace
}  // namespace narabe
