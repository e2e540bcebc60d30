// Code keys: a code as its field stores it, found by hash and put in the text order of the codes; the
// inventory's right-aligned codes in the order of their stored bytes; a list's codes found by their bytes.
#include <gtest/gtest.h>

#include <QHash>
#include <unordered_map>

#include "platform/gbk.h"
#include "store/code_key.h"

namespace {

// Codes of plain and Chinese characters, of mixed lengths, some beginning others, some equal as texts.
const QString Codes[] = {"", "7", "12", "100", "1001", "A", "a", "A B", QStringLiteral("A中B"), QStringLiteral("A中C"),
                         QStringLiteral("A乙B"), QStringLiteral("中"), QStringLiteral("乙"), QStringLiteral("中1"),
                         QStringLiteral("一二三四"), QStringLiteral("一二三五"), QStringLiteral("1中"), "12"};

// The text of a code right-aligned in an 8-byte field, blanks before it.
QString rightAligned(const QString& code) { return QString(8 - gbk::byteWidth(code), QLatin1Char(' ')) + code; }

TEST(CodeKey, KeepsTheFieldBytesWithoutTheBlanksAroundThem) {
  struct Case {
    QByteArray field;
    QString text;
  } cases[] = {
      {QByteArray("  1001  "), "1001"},
      {QByteArray("        "), ""},
      {QByteArray("1 2     "), "1 2"},
      {gbk::field(QStringLiteral(" 中文"), 8), QStringLiteral("中文")},
      {QByteArray(8, '\0'), QString(8, QChar(0))},  // a field never written is not an empty code
      {gbk::field(QStringLiteral("固定资产编码一二三四"), 18), QStringLiteral("固定资产编码一二三")},
  };
  for (const Case& c : cases) {
    const CodeKey k = CodeKey::at(c.field.constData(), int(c.field.size()));
    EXPECT_EQ(k.text(), c.text) << c.field.toHex().constData();
    EXPECT_EQ(k.isEmpty(), c.text.isEmpty());
    EXPECT_EQ(k, CodeKey::of(c.text));
    EXPECT_EQ(k.characters(), c.text.size());
  }
  EXPECT_FALSE(CodeKey::of("12") == CodeKey::of("012"));
  EXPECT_FALSE(CodeKey::of(" 12") == CodeKey::at(" 12", 3)) << "a text is taken as it stands";
  // A text longer than the widest field is cut there without splitting a character.
  EXPECT_EQ(CodeKey::of(QStringLiteral("1") + QString(9, QChar(0x4E2D))).text(), QStringLiteral("1") + QString(8, QChar(0x4E2D)));
}

TEST(CodeKey, HeadsAreTheFirstCharacters) {
  const struct {
    QString code;
    int characters;
    QString head;
  } cases[] = {{"10101", 3, "101"}, {"101", 5, "101"}, {QStringLiteral("现金01"), 2, QStringLiteral("现金")},
               {QStringLiteral("a现bc"), 2, QStringLiteral("a现")}, {"10 01", 3, "10 "}, {"", 3, ""}};
  for (const auto& c : cases) EXPECT_EQ(CodeKey::of(c.code).head(c.characters), CodeKey::of(c.head)) << c.code.toStdString();
}

TEST(CodeKey, OrdersCodesAsTheirTexts) {
  for (const QString& a : Codes)
    for (const QString& b : Codes)
      EXPECT_EQ(CodeKey::of(a) < CodeKey::of(b), QString::compare(a, b) < 0) << a.toStdString() << " " << b.toStdString();
}

TEST(CodeKey, OrdersRightAlignedCodesAsTheirStoredTexts) {
  QList<QByteArray> fields;
  for (const QString& c : Codes) fields << gbk::field(rightAligned(c), 8);
  fields << QByteArray(8, '\0') << QByteArray("  \t12345", 8);  // never written; a code after a control character
  for (const QByteArray& a : fields)
    for (const QByteArray& b : fields) {
      const bool less = CodeKey::alignedLess(CodeKey::at(a.constData(), 8), CodeKey::at(b.constData(), 8));
      EXPECT_EQ(less, QString::compare(gbk::decode(a), gbk::decode(b)) < 0) << a.toHex().constData() << " " << b.toHex().constData();
    }
}

TEST(CodeKey, FindsAFieldsCodeByItsText) {
  QHash<CodeKey, int> byQt;
  std::unordered_map<CodeKey, int> byStd;
  int n = 0;
  for (const QString& c : Codes) {
    if (!byQt.contains(CodeKey::of(c))) byQt.insert(CodeKey::of(c), n);
    byStd.emplace(CodeKey::of(c), n);
    ++n;
  }
  EXPECT_EQ(byQt.size(), std::size(Codes) - 1);  // "12" twice
  for (const QString& c : Codes) {
    const QByteArray field = gbk::field(rightAligned(c), 8);
    const CodeKey k = CodeKey::at(field.constData(), 8);
    ASSERT_TRUE(byQt.contains(k)) << c.toStdString();
    EXPECT_EQ(byQt.value(k), byStd.at(k));
    EXPECT_EQ(qHash(k, 7), qHash(CodeKey::of(c), 7));
  }
  EXPECT_FALSE(byQt.contains(CodeKey::of("1")));
}

// A code finds every position of exactly its bytes in position order: a plain code held many times all of them,
// and damaged codes (bytes of no character) only their own, also two that read alike.
TEST(CodeIndex, FindsEveryPositionOfExactlyTheCodesBytes) {
  const QByteArray alike1("\xFF\x81\x81"), alike2("\xA1\x81\x81"), damaged("\xFF\x81\x30");
  ASSERT_EQ(CodeKey::at(alike1.constData(), 3).text(), CodeKey::at(alike2.constData(), 3).text());
  const QByteArray kinds[] = {"   7", "  12", alike1, alike2, damaged};
  // Position 0, before the positions indexed, and positions 1 .. 60 of the five codes in a mixed order.
  std::vector<CodeKey> codes;
  for (int p = 0; p <= 60; ++p) {
    const QByteArray& f = kinds[size_t((p * 7 + p / 5) % 5)];
    codes.push_back(CodeKey::at(f.constData(), int(f.size())));
  }
  const auto codeAt = [&codes](int p) -> const CodeKey& { return codes[size_t(p)]; };
  const CodeIndex index(1, int(codes.size()), codeAt);

  for (const QByteArray& kind : kinds) {
    const CodeKey code = CodeKey::at(kind.constData(), int(kind.size()));
    std::vector<int> expected;
    for (int p = 1; p <= 60; ++p)
      if (codes[size_t(p)] == code) expected.push_back(p);
    const std::span<const int> found = index.positionsOf(code, codeAt);
    EXPECT_EQ(std::vector<int>(found.begin(), found.end()), expected) << kind.toHex().constData();
  }
  EXPECT_TRUE(index.positionsOf(CodeKey::of("1"), codeAt).empty());
  EXPECT_TRUE(index.positionsOf(CodeKey::of(""), codeAt).empty());
  EXPECT_TRUE(CodeIndex().positionsOf(CodeKey::of("7"), codeAt).empty());
}

}  // namespace
