// The shared parts of the printed page: fonts, title, header line and rules, lines kept within a rule.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/page_frame.h"
#include "common/ruled_table.h"
#include "platform/print_device.h"

TEST(PageFrame, TextsOfTheHeaderAndRules) {
  EXPECT_EQ(PageFrame::monthText(2008, 3), QStringLiteral("2008年3月"));
  EXPECT_EQ(PageFrame::monthText(2009, 12), QStringLiteral("2009年12月"));
  EXPECT_EQ(PageFrame::ruleText(10), QStringLiteral("─────"));
  EXPECT_EQ(PrintDevice::columns(PageFrame::ruleText(10)), 10);
  EXPECT_EQ(PrintDevice::columns(PageFrame::ruleText(9)), 8);
  EXPECT_EQ(PageFrame::ruleText(1), QString());
}

TEST(PageFrame, TitleAndRuleOnThePage) {
  RecordingPrintDevice p;
  p.setFontItalic(true);
  PageFrame::printTitle(p, QStringLiteral("科目余额表"), 25);
  PageFrame::printRule(p, 20, 5);

  const RecordedPage& page = p.pages().at(0);
  const RecordedText* title = page.findText(QStringLiteral("科目余额表"));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->x, 24 * 160);
  EXPECT_EQ(title->y, 0);
  EXPECT_EQ(title->fontName, QStringLiteral("宋体"));
  EXPECT_EQ(title->fontSize, 16);
  EXPECT_TRUE(title->bold);
  EXPECT_FALSE(title->italic);

  // The rule follows one 16-point line below, in the 9-point body font.
  const RecordedText* rule = page.findText(PageFrame::ruleText(20));
  ASSERT_NE(rule, nullptr);
  EXPECT_EQ(rule->x, 4 * 90);
  EXPECT_EQ(rule->y, 320);
  EXPECT_EQ(rule->fontSize, 9);
  EXPECT_FALSE(rule->bold);
  EXPECT_EQ(p.currentY(), 320 + 180);
}

// A line printed within its rule ends clear of the rule and of the sheet's right edge, whichever comes first: at its
// own size when it fits, smaller down to the smallest readable size, and only then cut with "…".
TEST(PageFrame, ALineEndsClearOfItsRuleAndOfTheSheetsEdge) {
  const QString unitLine = QStringLiteral("单位：") + QString(10, QChar(0x9F8D));  // 26 columns
  const QString accountLine = QStringLiteral("明细账户：10201") + QString(22, QChar(0x94F6));
  const struct {
    const char* name;
    bool across;  // the sheet turned across
    double x, right;
    QString text;
    bool ownSize, cut;
  } cases[] = {
      {"fits", false, 1000, 10800, unitLine, true, false},
      {"smaller before the rule", false, 8500, 10800, unitLine, false, false},
      {"cut at the rule", false, 7900, 10800, accountLine, false, true},
      {"smaller before the edge of an upright sheet", false, 9000, 14000, unitLine, false, false},
      {"the same across the sheet", true, 9000, 14000, unitLine, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingPrintDevice p;
    p.setLandscape(c.across);
    p.setFontSize(9);
    printAtWithin(p, c.x, 0, c.text, c.right);
    ASSERT_EQ(p.pages().at(0).texts.size(), 1u);
    const RecordedText& t = p.pages().at(0).texts[0];
    EXPECT_LE(t.x + PrintDevice::widthOf(t.text, t.fontSize), std::min(c.right, p.pageRight()) - ClearOfRule);
    EXPECT_EQ(t.fontSize == 9, c.ownSize) << t.fontSize;
    EXPECT_GE(t.fontSize, SmallestPrintPoints);
    EXPECT_EQ(t.text.endsWith(QStringLiteral("…")), c.cut) << t.text.toStdString();
    EXPECT_EQ(p.fontSize(), 9) << "the size after it";
  }
}
