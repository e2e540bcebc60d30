#include <gtest/gtest.h>

#include "platform/gbk.h"

namespace {

QByteArray hex(const char* h) { return QByteArray::fromHex(h); }

TEST(Gbk, EncodesTheCharactersTheFilesHold) {
  struct Case {
    const char* text;
    const char* bytes;
  } cases[] = {
      {"记", "bcc7"}, {"萬", "c866"}, {"資", "d959"}, {"A1 ", "413120"}, {"现金", "cfd6bdf0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(gbk::encode(QString::fromUtf8(c.text)), hex(c.bytes)) << c.text;
    EXPECT_EQ(gbk::decode(hex(c.bytes)), QString::fromUtf8(c.text)) << c.text;
  }
}

TEST(Gbk, FieldIsBlankPaddedAndNeverSplitsACharacter) {
  EXPECT_EQ(gbk::field(QStringLiteral("记"), 8), hex("bcc7") + QByteArray(6, ' '));
  // Five bytes of room for three Chinese characters: two fit, the third would be split.
  EXPECT_EQ(gbk::field(QStringLiteral("现金账"), 5), gbk::encode(QStringLiteral("现金")) + " ");
  EXPECT_EQ(gbk::field(QStringLiteral("ab现"), 3), QByteArray("ab "));
  EXPECT_EQ(gbk::field(QStringLiteral("abcdef"), 4), QByteArray("abcd"));
  EXPECT_EQ(gbk::field(QString(), 3), QByteArray("   "));
}

TEST(Gbk, NulBytesSurviveAndAreNotBlanks) {
  QByteArray nul(4, '\0');
  QString s = gbk::decode(nul);
  EXPECT_EQ(s.size(), 4);
  EXPECT_EQ(s, QString(4, QChar(0)));
  EXPECT_EQ(gbk::field(s, 4), nul);
  EXPECT_NE(s.trimmed(), QString());
}

TEST(Gbk, UnmappableCharacterBecomesQuestionMark) {
  EXPECT_EQ(gbk::encode(QString::fromUtf8("a\xF0\x9F\x98\x80" "b")), QByteArray("a?b"));
}

TEST(Gbk, WidthsCountBytes) {
  EXPECT_EQ(gbk::byteWidth(QStringLiteral("现金ab")), 6);
  EXPECT_EQ(gbk::left(QStringLiteral("现金ab"), 3), QStringLiteral("现"));
}

}  // namespace
