// Texts made in shared blocks: each behaves as a string of its own and outlives the block it was made in.
#include <gtest/gtest.h>

#include <vector>

#include "common/text_block.h"

namespace {

QString make(TextBlock& block, const QString& text) {
  char16_t* chars = nullptr;
  QString made = block.make(text.size(), chars);
  std::copy(text.utf16(), text.utf16() + text.size(), chars);
  return made;
}

TEST(TextBlock, TextsStayAsMadeAcrossBlocksAndAfterTheBlockGoes) {
  std::vector<QString> expected, made;
  {
    TextBlock block;
    // Enough texts for several blocks, with one longer than a block among them.
    for (int i = 0; i < 3000; ++i) {
      expected.push_back(i == 1500 ? QString(10000, QLatin1Char('x')) : QStringLiteral("科目%1").arg(i));
      made.push_back(make(block, expected.back()));
    }
    EXPECT_TRUE(make(block, QString()).isNull());
  }
  ASSERT_EQ(made.size(), expected.size());
  for (size_t i = 0; i < made.size(); ++i) {
    ASSERT_EQ(made[i], expected[i]) << i;
    // Every text ends in a null, as the characters of any QString do.
    ASSERT_EQ(made[i].utf16()[made[i].size()], 0) << i;
  }
}

TEST(TextBlock, TextsDroppedAsSoonAsMadeLeaveTheBlockToTheNextOnes) {
  // Texts of one character fill blocks with as many texts as they can hold; each goes before the next
  // is made, so only the block itself keeps its storage.
  QString last;
  {
    TextBlock block;
    for (int i = 0; i < 10000; ++i) {
      const QString letter(1, QChar(u'a' + i % 26));
      const QString made = make(block, letter);
      ASSERT_EQ(made, letter) << i;
    }
    last = make(block, QStringLiteral("末"));
  }
  EXPECT_EQ(last, QStringLiteral("末"));
  EXPECT_EQ(last.utf16()[1], 0);
}

TEST(TextBlock, ChangingATextLeavesTheOthers) {
  QString first, second, third;
  {
    TextBlock block;
    first = make(block, QStringLiteral("100"));
    second = make(block, QStringLiteral("200"));
    third = make(block, QStringLiteral("300"));
  }
  first.append(QStringLiteral("现金"));
  second[0] = u'9';
  third.chop(1);
  EXPECT_EQ(first, QStringLiteral("100现金"));
  EXPECT_EQ(second, QStringLiteral("900"));
  EXPECT_EQ(third, QStringLiteral("30"));
}

TEST(TextBlock, TheLastTextOfABlockGrowsOverTheRoomOfTextsGone) {
  QString kept, gone;
  {
    TextBlock block;
    kept = make(block, QStringLiteral("abc"));
    gone = make(block, QStringLiteral("def"));
  }
  gone = QString();
  kept.append(QStringLiteral("xyz"));
  kept += QString(5000, QLatin1Char('y'));
  EXPECT_EQ(kept, QStringLiteral("abcxyz") + QString(5000, QLatin1Char('y')));
}

}  // namespace
