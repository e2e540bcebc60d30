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

TEST(Gbk, DamagedBytesDecodeAsReplacementAndTheRestSurvives) {
  struct Case {
    const char* bytes;
    const char16_t* text;
  } cases[] = {
      {"41b0", u"A\uFFFD"},                // a lead byte at the end
      {"b02041", u"\uFFFD A"},             // a lead byte before a byte that ends no character
      {"ff41", u"\uFFFDA"},                // a byte that leads nothing
      {"cfd6ffbdf0", u"现\uFFFD金"},
      {"cfd6b0", u"现\uFFFD"},
      {"8041", u"\u20ACA"},                // 0x80 is a character on its own
  };
  for (const Case& c : cases) {
    EXPECT_EQ(gbk::decode(hex(c.bytes)), QString::fromUtf16(c.text)) << c.bytes;
  }
}

TEST(Gbk, UnmappableCharacterBecomesQuestionMark) {
  EXPECT_EQ(gbk::encode(QString::fromUtf8("a\xF0\x9F\x98\x80" "b")), QByteArray("a?b"));
}

TEST(Gbk, WidthsCountBytes) {
  struct Case {
    const char16_t* text;
    const char* bytes;
  } cases[] = {
      {u"现金ab", "cfd6bdf06162"},
      {u"\u20AC现", "80cfd6"},         // a single-byte character above ASCII
      {u"a\u0E01b现", "613f62cfd6"},   // one GBK cannot hold, among others
      {u"a\U0001F600b", "613f62"},     // a pair of surrogates
      {u"a\xD83D", "613f"},            // a lone surrogate
  };
  for (const Case& c : cases) {
    const QString text = QString::fromUtf16(c.text);
    EXPECT_EQ(gbk::encode(text), hex(c.bytes)) << c.bytes;
    EXPECT_EQ(gbk::byteWidth(text), hex(c.bytes).size()) << c.bytes;
  }
  EXPECT_EQ(gbk::left(QStringLiteral("现金ab"), 3), QStringLiteral("现"));
}

}  // namespace
