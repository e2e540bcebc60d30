// Amounts in Chinese capitals.
#include <gtest/gtest.h>

#include <limits>

#include "common/amount_in_words.h"

namespace {

struct WordsCase {
  double amount;
  const char* words;
};

TEST(AmountInWords, WritesEveryUnitAndOneZeroPerRun) {
  const WordsCase cases[] = {
      {0, "整"},
      {0.01, "壹分"},
      {0.05, "伍分"},
      {0.10, "壹角整"},
      {0.50, "伍角整"},
      {1.00, "壹元整"},
      {1.05, "壹元零伍分"},
      {10.00, "壹拾元整"},
      {10.05, "壹拾元零伍分"},
      {12.30, "壹拾贰元叁角整"},
      {101.00, "壹佰零壹元整"},
      {110.00, "壹佰壹拾元整"},
      {1005.00, "壹仟零伍元整"},
      {10000.00, "壹萬元整"},
      {10010.10, "壹萬零壹拾元壹角整"},
      {40005.00, "肆萬零伍元整"},
      {100100.00, "壹拾萬零壹佰元整"},
      {3000000.00, "叁佰萬元整"},
      {100000000.00, "壹亿元整"},
      {100000001.00, "壹亿零壹元整"},
      {100001000.00, "壹亿零壹仟元整"},
      {100050000.00, "壹亿零伍萬元整"},
      {120000000.00, "壹亿贰仟萬元整"},
      {1234567890.12, "壹拾贰亿叁仟肆佰伍拾陆萬柒仟捌佰玖拾元壹角贰分"},
      {1000000000000.00, "壹萬亿元整"},
      {9999999999999.99, "玖萬玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖萬玖仟玖佰玖拾玖元玖角玖分"},
      {-100.00, "壹佰元整"},
  };
  for (const WordsCase& c : cases) {
    SCOPED_TRACE(c.amount);
    EXPECT_EQ(AmountInWords(c.amount).toStdString(), c.words);
  }
}

TEST(AmountInWords, RoundsTheAbsoluteValueToTheCent) {
  const WordsCase cases[] = {
      {0.004, "整"},
      {0.005, "壹分"},
      {-0.005, "壹分"},  // the absolute value is rounded, so a half cent counts on both sides
      {1.005, "壹元整"},  // typed 1.005 is 1.00 in binary doubles
      {-12.125, "壹拾贰元壹角叁分"},
      {0.1 + 0.2, "叁角整"},
  };
  for (const WordsCase& c : cases) {
    SCOPED_TRACE(c.amount);
    EXPECT_EQ(AmountInWords(c.amount).toStdString(), c.words);
  }
}

TEST(AmountInWords, ZerosBetweenTheGroups) {
  const WordsCase cases[] = {
      {100000000.5, "壹亿元伍角整"},
      {1000010000.00, "壹拾亿零壹萬元整"},
      {100000000000.00, "壹仟亿元整"},
      {100010000000.00, "壹仟亿壹仟萬元整"},  // 仟 heads its group: no 零 after 亿
      {100001000000.00, "壹仟亿零壹佰萬元整"},
      {2000000000001.00, "贰萬亿零壹元整"},
      {1000100000000.00, "壹萬零壹亿元整"},
      {10001.01, "壹萬零壹元零壹分"},
  };
  for (const WordsCase& c : cases) {
    SCOPED_TRACE(c.amount);
    EXPECT_EQ(AmountInWords(c.amount).toStdString(), c.words);
  }
}

TEST(AmountInWords, AmountsOfTenTrillionYuanAndMore) {
  const WordsCase cases[] = {
      {10000000000000.00, "壹拾萬亿元整"},
      {10000000000001.00, "壹拾萬亿零壹元整"},
      {12340000000000.00, "壹拾贰萬叁仟肆佰亿元整"},
      {1000000000000000.00, "壹仟萬亿元整"},
      // 10^16 yuan and more are written as the largest amount that has units.
      {1e16, "玖仟玖佰玖拾玖萬玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖萬玖仟玖佰玖拾玖元玖角玖分"},
      {std::numeric_limits<double>::infinity(),
       "玖仟玖佰玖拾玖萬玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖萬玖仟玖佰玖拾玖元玖角玖分"},
      {std::numeric_limits<double>::quiet_NaN(), "整"},
  };
  for (const WordsCase& c : cases) {
    SCOPED_TRACE(c.amount);
    EXPECT_EQ(AmountInWords(c.amount).toStdString(), c.words);
  }
}

}  // namespace
