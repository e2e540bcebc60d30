// Every module window that writes as it is left reaches the main window whatever its write meets (a read-only
// file, a folder in place of the file, a read-only folder, a full disk), and the main window names the file
// that refused it and says what of the user's work was kept.
#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <functional>
#include <memory>

#include "accounts/chart_window.h"
#include "app/login_window.h"
#include "app/main_window.h"
#include "app/months.h"
#include "app/program.h"
#include "assets/asset_window.h"
#include "common/window.h"
#include "platform/dialogs.h"
#include "inventory/catalogue.h"
#include "inventory/inventory_period.h"
#include "inventory/inventory_window.h"
#include "inventory/stock_codes.h"
#include "payroll/payroll_window.h"
#include "platform/file_system.h"
#include "platform/write_journal.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/paths.h"
#include "store/record_types.h"
#include "support/app_fixture.h"
#include "support/data_folder.h"
#include "support/faulty_disk.h"
#include "support/scripted_dialogs.h"
#include "support/window_driver.h"
#include "vouchers/category_window.h"
#include "vouchers/voucher_window.h"

namespace {

// The fault the exit meets, put in place just before it and taken away at its end.
enum class Fault { ReadOnlyFile, FolderInPlace, ReadOnlyFolder, FullDisk };

// Reopens the open files of `names` as the fault finds them: read-only, or a folder where the file was.
void reopen(const QStringList& names, bool asFolders) {
  for (int no = 1; no <= 15; ++no) {
    if (!files().isOpen(no) || !names.contains(QFileInfo(files().path(no)).fileName())) continue;
    const QString path = files().path(no);
    const int length = files().file(no).recordLength();
    files().close(no);
    if (asFolders) {
      fs::deleteFile(path);
      QDir().mkdir(path);
    }
    files().open(no, path, length);
  }
}

std::shared_ptr<void> putInPlace(Fault fault, const QStringList& names) {
  switch (fault) {
    case Fault::ReadOnlyFile: {
      auto readOnly = std::make_shared<ReadOnlyFiles>(names);
      reopen(names, false);
      return readOnly;
    }
    case Fault::FolderInPlace: reopen(names, true); return nullptr;
    case Fault::ReadOnlyFolder: return std::make_shared<ReadOnlyFolder>();
    case Fault::FullDisk: return std::make_shared<FullDisk>(0, Overwrites::NeedRoom);
  }
  return nullptr;
}

class WindowExitsTest : public AppTest {
 protected:
  // May 2008 with two items in the catalogue out of code order, as a catalogue stored before the order was, so
  // that its leaving writes their links.
  void prepare() {
    startWithMonth("2008.05");
    for (int k = 1; k <= 2; ++k) {
      StockItemRecord r;
      r.StockCode = stock::storedCode(QString::number(3 - k));
      r.StockName = QStringLiteral("物品");
      r.StockUnit = QStringLiteral("个");
      r.PlanPrice = 1;
      r.StockOrderLink = k;
      writeRecord(CHM_FILE, k, r);
    }
    G().StockItemCount = 3;
    stock::storeItemCount(3);
    closeAndCleanUp();
    prepared_ = folderSnapshot();
  }
  // A run logged in, every system's administrator let in.
  void start() {
    restoreFolder(prepared_);
    newRun();
    drive::click(vorn1().an1);
    Globals& g = G();
    g.FixedAssetAdminUnlocked = g.InventoryAdminUnlocked = g.PayrollAdminUnlocked = -1;
  }
  DataFolder prepared_;
};

TEST_F(WindowExitsTest, EveryExitReachesTheMainWindowAndNamesTheFileThatRefusedIt) {
  prepare();
  const struct Exit {
    const char* name;
    const char* command;
    QStringList files;                // what the exit writes
    std::function<void()> change;     // what the visit did before the exit
    std::function<void()> leave;
    QString kept;        // what the message says was kept when the exit cannot finish; empty: nothing was
    bool writes = true;  // false: the command only reads, and meets the fault as it opens
  } exits[] = {
      {"voucher categories", "cd261", {"lbfs"}, {}, [] { drive::click(vorn6().an3); }, {}},
      {"common summaries", "cd262", {"lbfs"}, {}, [] { drive::click(vorn6().an3); }, {}},
      {"vouchers after a save", "cd21", {"ZH2008.5", "lbfs"}, [] {
         vorn4().VouchersChanged = -1;
         vorn4().VouchersSaved = true;
       }, [] { drive::click(vorn4().an3); }, QStringLiteral("凭证已保存，记账未完成")},
      {"vouchers after a deletion", "cd21", {"ZH2008.5", "lbfs"}, [] {
         vorn4().VouchersChanged = -1;
         vorn4().VouchersDeleted = true;
       }, [] { drive::click(vorn4().an3); }, QStringLiteral("凭证已删除，记账未完成")},
      {"vouchers after a save and a deletion", "cd21", {"ZH2008.5", "lbfs"}, [] {
         vorn4().VouchersChanged = -1;
         vorn4().VouchersSaved = vorn4().VouchersDeleted = true;
       }, [] { drive::click(vorn4().an3); }, QStringLiteral("凭证已保存和删除，记账未完成")},
      // A posting an earlier visit owed, that the opening could not make either: nothing of this visit's.
      {"vouchers with a posting owed", "cd21", {"ZH2008.5", "lbfs"}, [] { vorn4().VouchersChanged = -1; },
       [] { drive::click(vorn4().an3); }, QStringLiteral("记账未完成")},
      {"units", "cd142", {"HG2008.5"}, [] {
         drive::setText(vorn3().we1[1], QStringLiteral("U9"));
         drive::enter(vorn3().we1[1]);
       }, [] { drive::click(vorn3().an5); }, {}},
      {"card change or deletion", "cd53", {"GZC2008.5", "gzfy"}, [] { vorn11().state.CardsChanged = -1; },
       [] { drive::click(vorn11().an5); }, QStringLiteral("卡片修改已保存，卡片整理未完成")},
      {"asset categories", "cd511", {"GZC2008.5", "gzfy"}, [] {
         drive::setText(vorn11().Te1, QStringLiteral("9"));
         drive::enter(vorn11().Te1);
         drive::setText(vorn11().Te2, QStringLiteral("新类"));
       }, [] { drive::click(vorn11().am1); }, {}},
      {"payroll items", "cd722", {"gxfs", "GX2008.5"}, {}, [] { drive::click(vorn7().an5); }, {}},
      {"personal data", "cd731", {"gxfs", "GX2008.5"}, {}, [] { drive::click(vorn7().an6); }, {}},
      {"card addition", "cd52", {"GZC2008.5", "gzfy"}, [] { vorn11().state.CardsChanged = -1; },
       [] { drive::click(vorn11().an3); }, QStringLiteral("卡片已保存，卡片整理未完成")},
      {"catalogue after a change", "cd62", {"CHM2008.5", "lpfs"}, [] { vorn14().ItemsChanged = -1; },
       [] { drive::click(vorn14().an3); }, QStringLiteral("物品已保存，物品目录整理未完成")},
      // The code order an earlier visit left to store: nothing of this visit's.
      {"catalogue without a change", "cd62", {"CHM2008.5", "lpfs"}, {}, [] { drive::click(vorn14().an3); }, {}},
      {"documents after a change or deletion", "cd631", {"CHD2008.5", "lpfs"}, [] { vorn14().LinesBlanked = -1; },
       [] { drive::click(vorn14().ah4); }, QStringLiteral("单据修改已保存，单据整理未完成")},
      {"register by department", "cd551", {"GZC2008.5"}, {}, [] {
         drive::click(vorn11().am1->isVisible() ? static_cast<QWidget*>(vorn11().am1) : vorn11().an5);
       }, {}, false},
  };
  const struct {
    const char* name;
    Fault fault;
  } faults[] = {{"read-only file", Fault::ReadOnlyFile},
                {"folder in place of the file", Fault::FolderInPlace},
                {"read-only folder", Fault::ReadOnlyFolder},
                {"full disk", Fault::FullDisk}};
  for (const Exit& e : exits) {
    for (const auto& f : faults) {
      SCOPED_TRACE(std::string(e.name) + ", " + f.name);
      start();
      std::shared_ptr<void> fault;
      if (!e.writes) fault = putInPlace(f.fault, e.files);
      drive::trigger(&vorn2(), QString::fromLatin1(e.command));
      if (e.writes) {
        ASSERT_NE(visibleWindow(), &vorn2());
        if (e.change) e.change();
        fault = putInPlace(f.fault, e.files);
      }
      QString boxed;  // a line said in a box, where the window's message line could not show it whole
      {
        SaidInBoxes boxes;
        if (visibleWindow() != &vorn2()) e.leave();
        boxed = boxes.said.join(QLatin1Char(' '));
      }
      fault.reset();
      EXPECT_EQ(visibleWindow(), &vorn2());
      const QString shown = vorn2().bq4->isVisible() ? vorn2().bq4->text() : boxed;
      // The exit's files, or, where the write journal made before the first write is refused, the folder that
      // takes no new file or the file the journal was to protect: never the journal.
      const QStringList files = e.files + QStringList{dataFolder()};
      bool named = false;
      for (const QString& file : files) named = named || shown.contains(file);
      EXPECT_FALSE(shown.contains(WriteJournal::fileName())) << shown.toStdString();
      // A read-only folder refuses only a file made anew (the write journal among them), writes in place go
      // through; reading meets only a folder in place of the file.
      const bool refused = e.writes ? f.fault != Fault::ReadOnlyFolder : f.fault == Fault::FolderInPlace;
      if (refused || !shown.isEmpty()) {
        EXPECT_TRUE(named) << shown.toStdString();
        if (!e.kept.isEmpty()) {
          bool said = false;  // the file, then all that was kept
          for (const QString& file : files)
            said = said || (shown.contains(QStringLiteral("：%1，").arg(file)) && shown.endsWith(QStringLiteral("，%1。").arg(e.kept)));
          EXPECT_TRUE(said) << shown.toStdString();
        } else {
          EXPECT_TRUE(shown.endsWith(QStringLiteral("本次操作未保存。")) || shown.endsWith(QStringLiteral("本次操作未完成。")))
              << shown.toStdString();
        }
      }
    }
  }
}

}  // namespace
