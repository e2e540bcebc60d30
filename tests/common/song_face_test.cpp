// The face that "宋体" resolves to must have 宋体's metrics, or blank-padded columns do not line up and
// printed text does not fit its rows; its radicals must be glyphs of their own, or printed text copies wrong.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QRawFont>

#include "common/app_setup.h"

TEST(SongFace, SongAndItsOtherNamesResolveToTheMingFace) {
  for (const QString& name : {QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("新宋体")})
    EXPECT_EQ(QFontInfo(QFont(name, 9)).family(), songFace())
        << name.toStdString() << ": the package fonts-arphic-uming is missing";
}

TEST(SongFace, HalfWidthCharactersAreHalfAnEmAndTheCellFitsItsLine) {
  QFont f(QStringLiteral("宋体"));
  f.setPixelSize(200);
  f.setHintingPreference(QFont::PreferNoHinting);
  const QFontMetricsF fm(f);
  for (const QString& s : {QStringLiteral(" "), QStringLiteral("0"), QStringLiteral("8"), QStringLiteral(","),
                           QStringLiteral("."), QStringLiteral("-"), QStringLiteral("a"), QStringLiteral("W"),
                           QStringLiteral("("), QStringLiteral(":")})
    EXPECT_DOUBLE_EQ(fm.horizontalAdvance(s), 100) << s.toStdString();
  for (const QString& s : {QStringLiteral("大"), QStringLiteral("金"), QStringLiteral("户"), QStringLiteral("　"),
                           QStringLiteral("："), QStringLiteral("─")})
    EXPECT_DOUBLE_EQ(fm.horizontalAdvance(s), 200) << s.toStdString();
  EXPECT_DOUBLE_EQ(fm.horizontalAdvance(QStringLiteral("123,456.78 财政补助收入")), 11 * 100 + 6 * 200);
  // Ascent and descent close to 宋体's: a 9-point text stays inside its 180-twip line.
  EXPECT_NEAR(fm.ascent(), 0.90 * 200, 4);
  EXPECT_NEAR(fm.descent(), 0.15 * 200, 4);
}

TEST(SongFace, RadicalsHaveGlyphsOfTheirOwn) {
  // A PDF maps each glyph back to one code point: an ideograph sharing the glyph of its Kangxi radical
  // would come back as the radical.
  const QRawFont raw = QRawFont::fromFont(QFont(QStringLiteral("宋体"), 9));
  ASSERT_TRUE(raw.isValid());
  struct Pair {
    char32_t ideograph, radical;
  };
  for (const Pair p : {Pair{U'大', U'\u2F24'}, Pair{U'金', U'\u2FA6'}, Pair{U'月', U'\u2F49'}, Pair{U'户', U'\u2F3E'}}) {
    const QList<quint32> ideograph = raw.glyphIndexesForString(QString::fromUcs4(&p.ideograph, 1));
    const QList<quint32> radical = raw.glyphIndexesForString(QString::fromUcs4(&p.radical, 1));
    ASSERT_EQ(ideograph.size(), 1);
    ASSERT_NE(ideograph[0], 0u);
    if (radical.size() == 1 && radical[0] != 0) {
      EXPECT_NE(ideograph[0], radical[0]) << uint(p.ideograph);
    }
  }
}
