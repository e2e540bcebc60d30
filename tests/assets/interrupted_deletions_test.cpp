// An asset card deleted in the asset list (53), and the list left, with a kill or a full disk at any of its disk
// operations: the next start and opening of the window leave no blank card, keep every other card's bytes and
// the list entries in the cards' records, and the messages said are true of what was kept.
#include <gtest/gtest.h>

#include "app/login_window.h"
#include "app/months.h"
#include "assets/asset_fixture.h"
#include "assets/card_resort.h"
#include "store/record_bytes.h"
#include "support/data_folder.h"
#include "support/list_deletions.h"

namespace {

using At = AssetCardRecord::At;

class InterruptedCardDeletionTest : public AssetTest {
 protected:
  // May 2008 with cards A1 to A4 in code order and four categories in their records; the program left.
  void SetUp() override {
    AssetTest::SetUp();
    for (int k = 1; k <= 4; ++k) putCard(k, QStringLiteral("A%1").arg(k));
    putCategories({1, 2, 3, 4});
    setCounts(5, 5, 1);
    closeAndCleanUp();
    prepared_ = folderSnapshot();
  }

  // The card part of each card of the month in record order, then the list entries in the tails of the four
  // records.
  static QList<QByteArray> cards() {
    const RecordBytes gzc = RecordBytes::read(GZC_FILE, std::max(G().AssetRecordCount - 1, 4));
    QList<QByteArray> out;
    for (int k = 1; k < G().AssetRecordCount; ++k) out << QByteArray(gzc.record(k), At::CardEnd);
    for (int k = 1; k <= 4; ++k) out << QByteArray(gzc.record(k) + At::CardEnd, AssetCardRecord::Length - At::CardEnd);
    return out;
  }

  DataFolder prepared_;
};

TEST_F(InterruptedCardDeletionTest, AKillOrAFullDiskBeforeTheListIsLeftLeavesNoBlankCard) {
  ListDeletion d;
  d.restore = [this] { restoreFolder(prepared_); };
  d.start = [this] {
    newRun();
    drive::click(vorn1().an1);
    G().FixedAssetAdminUnlocked = -1;
  };
  d.open = [] {
    run("cd53");
    ASSERT_TRUE(vorn11().Fm33->isVisible());
  };
  d.remove = [this] {
    drive::click(vorn11().wg[2]);  // A2
    dialogs->expectAsk(QStringLiteral("确实要删除吗？"), Answer::Yes);
    drive::click(vorn11().an2);
  };
  d.leave = [] {
    FixedAssetWindow& w = vorn11();
    if (w.Fm1->isVisible()) drive::click(w.an3);  // a refused deletion keeps the card on screen
    drive::click(w.an5);
  };
  d.runPlain = [this] {
    newRun();
    loadMainState();
  };
  d.removePlain = [] {
    deleteCard(2);
    resortCardFile();
  };
  d.entries = cards;
  d.rows = [] {
    const AssetWindowState& s = vorn11().state;
    QStringList rows;
    for (int r = 1; r < s.AssetTableCount; ++r) rows << s.codeOf(r);
    return rows;
  };
  d.kept = QStringLiteral("卡片修改已保存，卡片整理未完成");
  d.undone = QStringLiteral("卡片整理未完成");
  d.box = dialogs.get();  // the asset list has no message line
  {
    SCOPED_TRACE("kills");
    expectWholeAfterKills(d);
  }
  {
    SCOPED_TRACE("full disks");
    expectTrueMessagesOnFullDisks(d);
  }
}

}  // namespace
