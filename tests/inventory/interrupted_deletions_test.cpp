// A stock document or a stock item deleted, and its window left, with a kill or a full disk at any of its disk
// operations: the next start and opening of the window leave no blank entry, keep every other entry's bytes, and
// the messages said are true of what was kept.
#include <gtest/gtest.h>

#include "app/login_window.h"
#include "app/months.h"
#include "common/numbers.h"
#include "inventory/stock_codes.h"
#include "inventory/stock_documents.h"
#include "inventory_fixture.h"
#include "store/record_bytes.h"
#include "support/data_folder.h"
#include "support/list_deletions.h"

namespace {

class InterruptedDeletionsTest : public InventoryTest {
 protected:
  // May 2008 with three items in code order, their totals stored, and three documents whose lines lie in the
  // order R1, L1, S1 and name every item but 1002; the program left.
  void SetUp() override {
    InventoryTest::SetUp();
    stock::Catalogue c = stock::Catalogue::load();
    for (const char* code : {"1001", "1002", "2001"})
      c.addItem({QString::fromLatin1(code), QStringLiteral("物品"), QStringLiteral("M6"), QStringLiteral("个"), 2.5});
    stock::leaveCatalogue(false);
    saveDocument(1, "R1", {"1001", "2001"});
    saveDocument(6, "L1", {"2001", "1001"});
    saveDocument(4, "S1", {"2001"});
    closeAndCleanUp();
    prepared_ = folderSnapshot();
  }
  static void saveDocument(int type, const char* number, const std::vector<const char*>& codes) {
    stock::DocHeader h;
    h.Type = type;
    h.Month = 5;
    h.Day = 3;
    h.Number = stock::storedDocNumber(QString::fromLatin1(number));
    std::vector<stock::DocLine> lines;
    for (const char* code : codes) {
      stock::DocLine l;
      l.Code = stock::storedCode(QString::fromLatin1(code));
      l.Qty = 2;
      l.Price = 1.5;
      lines.push_back(l);
    }
    ASSERT_GT(stock::saveNewDocument(h, lines), 0);
  }

  // A run of the program on the folder as it is, logged in, the inventory let in.
  void logIn() {
    AppTest::logIn();
    G().InventoryAdminUnlocked = -1;
  }
  // What every deletion shares: the folder, the runs.
  ListDeletion deletion() {
    ListDeletion d;
    d.restore = [this] { restoreFolder(prepared_); };
    d.start = [this] { logIn(); };
    d.runPlain = [this] {
      newRun();
      loadMainState();
    };
    return d;
  }

  // The items' records and the totals row after them, their order links left out: the exit stores them anew.
  static QList<QByteArray> items() {
    const RecordBytes chm = RecordBytes::read(CHM_FILE, G().StockItemCount);
    QList<QByteArray> out;
    for (int k = 1; k <= chm.count(); ++k)
      out << QByteArray(chm.record(k), StockItemRecord::Length).replace(StockItemRecord::At::StockOrderLink, 2, QByteArray(2, '\0'));
    return out;
  }
  // The document lines of the month, in record order.
  static QList<QByteArray> lines() {
    const RecordBytes chd = RecordBytes::read(CHD_FILE, G().StockDocLineCount - 1);
    QList<QByteArray> out;
    for (int k = 1; k <= chd.count(); ++k) out << QByteArray(chd.record(k), StockDocLineRecord::Length);
    return out;
  }

  // Item 1002, second in code order, deleted from the catalogue.
  ListDeletion itemDeletion() {
    ListDeletion d = deletion();
    d.open = [this] { open("cd62"); };
    d.remove = [this] {
      InventoryWindow& w = vorn14();
      drive::click(w.mb[2]);
      dialogs->expectAsk(QStringLiteral("确实要删除吗？"), Answer::Yes);
      drive::click(w.an2);
    };
    d.leave = [] { drive::click(vorn14().an3); };
    d.removePlain = [] {
      stock::Catalogue c = stock::Catalogue::load();
      c.deleteItem(c.find(QStringLiteral("1002")));
      stock::leaveCatalogue(true);
    };
    d.entries = items;
    d.rows = [] {
      const stock::Catalogue& c = vorn14().CatalogueTable;
      QStringList rows;
      for (int i = 0; i < c.size(); ++i) rows << Trim(c.row(i).code());
      return rows;
    };
    d.kept = QStringLiteral("物品已保存，物品目录整理未完成");
    d.undone = QStringLiteral("物品目录整理未完成");
    return d;
  }
  // Document L1, first in the list, its lines between those of the others, deleted.
  ListDeletion documentDeletion() {
    ListDeletion d = deletion();
    d.open = [this] { open("cd631"); };
    d.remove = [this] {
      InventoryWindow& w = vorn14();
      drive::pickRow(w.Li7, 0);
      dialogs->expectAsk(QStringLiteral("确实要删除吗？"), Answer::Yes);
      drive::click(w.ah3);
    };
    d.leave = [] { drive::click(vorn14().ah4); };
    d.removePlain = [] {
      const std::vector<stock::DocListEntry> list = stock::loadDocumentList();
      const QString number = stock::storedDocNumber(QStringLiteral("L1"));
      stock::deleteDocument(stock::loadDocument(list[size_t(stock::findDocument(list, number))].FirstRecord, number).RecordNos);
      stock::compactDocuments();
    };
    d.entries = lines;
    d.rows = [] {
      QStringList rows;
      for (const QString& r : InventoryTest::rows(vorn14().Li7)) rows << r.trimmed();
      return rows;
    };
    d.kept = QStringLiteral("单据修改已保存，单据整理未完成");
    d.undone = QStringLiteral("单据整理未完成");
    return d;
  }

  DataFolder prepared_;
};

TEST_F(InterruptedDeletionsTest, AKillBeforeOrWhileTheWindowIsLeftLeavesNoBlankEntry) {
  for (const auto& [name, deletion] : {std::pair{"stock item", itemDeletion()}, {"stock document", documentDeletion()}}) {
    SCOPED_TRACE(name);
    expectWholeAfterKills(deletion);
  }
}

TEST_F(InterruptedDeletionsTest, AFullDiskIsTidiedAtTheNextOpeningAndSaidTruly) {
  for (const auto& [name, deletion] : {std::pair{"stock item", itemDeletion()}, {"stock document", documentDeletion()}}) {
    SCOPED_TRACE(name);
    expectTrueMessagesOnFullDisks(deletion);
  }
}

}  // namespace
