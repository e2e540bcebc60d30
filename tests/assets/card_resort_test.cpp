// The card file's re-sort: code order by character, stable, blank cards dropped, list entries kept.
#include <gtest/gtest.h>

#include <QFile>

#include "assets/asset_cards.h"
#include "assets/asset_fixture.h"
#include "assets/card_resort.h"
#include "platform/file_error.h"
#include "store/paths.h"
#include "support/faulty_disk.h"

namespace {

class CardResortTest : public AssetTest {};

TEST(AssetSortKey, PaddedToTwelveDisplayColumns) {
  EXPECT_EQ(assetSortKey("A1"), "A1          ");
  EXPECT_EQ(assetSortKey(QStringLiteral("电脑")), QStringLiteral("电脑        "));
  EXPECT_EQ(assetSortKey("ABCDEFGHIJKL"), "ABCDEFGHIJKL");
  EXPECT_EQ(assetSortKey(QStringLiteral("一二三四五六")), QStringLiteral("一二三四五六"));
}

TEST_F(CardResortTest, CharacterOrderStableAndWithoutBlankCards) {
  const char* codes[] = {"A1", "2", "b", "10", "", "1", "B", "2"};
  for (int k = 1; k <= 8; ++k) {
    putCard(k, QString::fromLatin1(codes[k - 1]), QStringLiteral("第%1张").arg(k));
    if (!*codes[k - 1]) updateRecord<AssetCardRecord>(GZC_FILE, k, [](AssetCardRecord& r) { r.AssetCode = QString(); });
  }
  setCounts(9, 10, 1);
  putCategories({1, 2, 3, 4, 5, 6, 7, 8, 9});
  QFile stale(dataFolder() + "/GZCB2008.5");
  ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
  stale.write(QByteArray(9999, 'x'));
  stale.close();

  EXPECT_EQ(resortCardFile(), 8);
  const char* sorted[] = {"1", "10", "2", "2", "A1", "B", "b"};
  const int from[] = {6, 4, 2, 8, 1, 7, 3};
  for (int k = 1; k <= 7; ++k) {
    EXPECT_EQ(Trim(card(k).AssetCode), QString::fromLatin1(sorted[k - 1])) << k;
    EXPECT_EQ(Trim(card(k).AssetName), QStringLiteral("第%1张").arg(from[k - 1])) << k;
  }
  EXPECT_TRUE(Trim(card(8).AssetCode).isEmpty());
  for (int k = 1; k <= 9; ++k) EXPECT_EQ(card(k).CategoryListNo, k) << k;
  EXPECT_EQ(dataFile("GZC2008.5").size(), 9 * 250);
  EXPECT_FALSE(dataFileExists("GZCB2008.5"));
  EXPECT_EQ(period(1).AssetRecordCount, 8);
  EXPECT_EQ(G().AssetRecordCount, 8);
}

// Keys compare by Unicode value after the padding: a character below the blank sorts before the padded
// code, a code of 12 columns or more before its longer forms, double-byte codes after single-byte ones and
// by Unicode value, not by their GBK bytes (一 is D2BB, 电 B5E7).
TEST_F(CardResortTest, PaddedKeysOfSingleAndDoubleByteCodesInUnicodeOrder) {
  const QString codes[] = {QStringLiteral("电脑"), "AB",  QStringLiteral("一"), "AB!", "AB\t", "ABCDEFGHIJKLM",
                           "ABCDEFGHIJKL",       " z", QStringLiteral("电")};
  for (int k = 1; k <= 9; ++k) putCard(k, codes[k - 1], QStringLiteral("第%1张").arg(k));
  setCounts(10, 1, 1);

  EXPECT_EQ(resortCardFile(), 10);
  const int from[] = {5, 2, 4, 7, 6, 8, 3, 9, 1};
  for (int k = 1; k <= 9; ++k) EXPECT_EQ(Trim(card(k).AssetName), QStringLiteral("第%1张").arg(from[k - 1])) << k;
}

TEST_F(CardResortTest, FailureLeavesFileAndCount) {
  putCard(1, "B");
  putCard(2, "A");
  setCounts(3, 1, 1);
  const QByteArray before = dataFile("GZC2008.5");
  {
    ReadOnlyFiles readOnly({"GZCB2008.5"});
    EXPECT_THROW(resortCardFile(), FileError);
  }
  EXPECT_EQ(dataFile("GZC2008.5"), before);
  EXPECT_FALSE(dataFileExists("GZCB2008.5"));
  EXPECT_EQ(period(1).AssetRecordCount, 3);
  EXPECT_EQ(G().AssetRecordCount, 3);
  EXPECT_EQ(Trim(card(1).AssetCode), "B") << "the file is open again under its number";
}

}  // namespace
