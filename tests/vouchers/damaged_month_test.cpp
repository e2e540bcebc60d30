// Damaged data folders, full disks and interrupted rewrites met by the commands of the accounting month: each
// refuses with one line naming the file, and no record is lost.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <cmath>
#include <functional>
#include <limits>

#include "accounts/chart.h"
#include "accounts/unit_item_list.h"
#include "app/months.h"
#include "common/numbers.h"
#include "platform/file_error.h"
#include "platform/file_system.h"
#include "platform/io_faults.h"
#include "store/damaged_amounts.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/paths.h"
#include "store/record_types.h"
#include "support/app_fixture.h"
#include "support/data_folder.h"
#include "support/faulty_disk.h"
#include "vouchers/accounting_close.h"
#include "vouchers/category_lists.h"
#include "vouchers/posting.h"
#include "vouchers/voucher_store.h"

namespace {

using Files = DataFolder;
using namespace voucher_store;

VoucherHeader header(int number) {
  VoucherHeader h;
  h.day = 3;
  h.month = 5;
  h.category = QStringLiteral("   ");
  h.number = number;
  return h;
}

std::vector<VoucherLine> receipt(double amount) {
  return {{QStringLiteral("收款"), "101", "", "", "", amount, 0}, {QStringLiteral("收款"), "401", "", "", "", 0, amount}};
}

class DamagedMonthTest : public AppTest {
 protected:
  void start() {
    newRun();
    loadMainState();
  }
  // May 2008 with one unit, one item and the voucher Dr 101 100 / Cr 401 100, posted; the program left.
  void prepare() {
    start();
    ASSERT_TRUE(setUpStartMonth("2008.05"));
    units::writeUnits({{"U1", QStringLiteral("单位一"), 50, "", "", ""}});
    units::writeItems({{"I1", QStringLiteral("项目一"), 0, 0, ""}});
    ASSERT_EQ(appendVoucher(header(1), receipt(100)), 1);
    post();
    closeAndCleanUp();
    prepared_ = snapshot();
  }
  static void post() {
    an3b();
    an3a();
  }
  static CloseOutcome close() {
    int imbalance = 0;
    return runMonthClose(imbalance);
  }

  static Files snapshot() { return folderSnapshot(); }
  static void restore(const Files& files) { restoreFolder(files); }
  // The files that are not as they were: changed, gone or new.
  QStringList changedFiles(const Files& was) const {
    const Files now = snapshot();
    QStringList out;
    for (auto it = was.begin(); it != was.end(); ++it)
      if (now.value(it.key()) != it.value() || !now.contains(it.key())) out << it.key();
    for (auto it = now.begin(); it != now.end(); ++it)
      if (!was.contains(it.key())) out << it.key();
    return out;
  }
  void put(const QString& name, const QByteArray& bytes) {
    QFile f(dataFilePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  }
  void patch(const QString& name, int offset, const QByteArray& bytes) {
    QByteArray b = dataFile(name);
    b.replace(offset, bytes.size(), bytes);
    put(name, b);
  }
  void folderInPlaceOf(const QString& name) {
    fs::deleteFile(dataFilePath(name));
    ASSERT_TRUE(QDir(dataFolder()).mkdir(name));
  }

  static QString run(const std::function<void()>& command) { return runAsWindow(command); }

  Files prepared_;
};

double doubleAt(const QByteArray& b, int at) {
  double v;
  std::memcpy(&v, b.constData() + at, 8);
  return v;
}

QByteArray int16(int v) {
  QByteArray b(2, '\0');
  codec::setInt(b, 0, int16_t(v));
  return b;
}

// A folder that cannot be used is refused by every command that meets it, in one line naming the file, and
// the folder is left byte for byte as it was.
TEST_F(DamagedMonthTest, CommandsOnAnUnusableFileAreRefusedNamingItAndChangeNothing) {
  prepare();
  enum Command { Open, SetUp, List, Save, Delete, Compact, Leave, Close, Exit };
  const std::map<Command, std::function<void()>> commands = {
      {Open, [this] { start(); }},
      {SetUp, [] { setUpStartMonth("2008.06"); }},
      {List, [] { buildVoucherList({}); }},
      {Save, [] { appendVoucher(header(2), receipt(7)); }},
      {Delete, [] { blankVoucherRecords({1, 2}); }},
      {Compact, [] { compactVoucherFile(); }},
      {Leave, [] { post(); }},
      {Close, [] { close(); }},
      {Exit, [] { closeAndCleanUp(); }},
  };
  const struct Case {
    const char* name;
    std::function<void()> damage;
    QStringList readOnly;
    std::vector<Command> refused;  // each must say so naming the file
    const char* file;
    std::vector<Command> others;   // run as well; they may work or say so
  } cases[] = {
      {"PZ read-only", [] {}, {"PZ2008.5"}, {Save, Delete, Leave, Close}, "PZ2008.5", {List, Exit}},
      {"PZ a folder", [this] { folderInPlaceOf("PZ2008.5"); }, {}, {List, Save, Delete, Close}, "PZ2008.5", {Exit}},
      {"ZH a folder", [this] { folderInPlaceOf("ZH2008.5"); }, {}, {Leave, Close}, "ZH2008.5", {List, Exit}},
      {"PZB a folder", [this] { folderInPlaceOf("PZB2008.5"); }, {}, {Compact}, "PZB2008.5", {List, Leave, Exit}},
      {"HG read-only", [] {}, {"HG2008.5"}, {Close}, "HG2008.5", {List, Exit}},
      {"lbfs read-only", [] {}, {"lbfs"}, {Save, Close}, "lbfs", {List, Exit}},
      {"lbfs missing", [] { fs::deleteFile(dataFilePath("lbfs")); }, {}, {Open, SetUp}, "lbfs", {Exit}},
      {"lbfs empty", [this] { put("lbfs", {}); }, {}, {Open, SetUp}, "lbfs", {Exit}},
      {"lbfs cut short", [this] { put("lbfs", dataFile("lbfs").left(100)); }, {}, {Open, SetUp}, "lbfs", {Exit}},
      {"lbfs a folder", [this] { folderInPlaceOf("lbfs"); }, {}, {Open, SetUp}, "lbfs", {Exit}},
      {"month past the end of lbfs", [this] { patch("lbfs", 26, int16(9)); }, {}, {Open, SetUp}, "lbfs", {Exit}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restore(prepared_);
    c.damage();
    const Files damaged = snapshot();
    {
      ReadOnlyFiles readOnly(c.readOnly);
      const QString opened = run(commands.at(Open));
      if (std::find(c.refused.begin(), c.refused.end(), Open) == c.refused.end()) {
        EXPECT_EQ(opened, QString());
      }
      for (Command k : c.refused) {
        const QString shown = run(commands.at(k));
        EXPECT_TRUE(shown.contains(QString::fromLatin1(c.file))) << int(k) << " " << shown.toStdString();
      }
      for (Command k : c.others) run(commands.at(k));
    }
    files().closeAll();
    EXPECT_EQ(changedFiles(damaged).join(' ').toStdString(), "");
  }
  EXPECT_EQ(FileError(FileError::Damaged, dataFilePath("lbfs")).message(),
            QStringLiteral("数据文件夹的控制文件已损坏：lbfs，未做任何改动。"));
}

// Counts that disagree with their files are taken from the files: nothing is deleted, nothing padded, and the
// month closes with its voucher.
TEST_F(DamagedMonthTest, CountsThatDisagreeWithTheirFilesAreTakenFromTheFiles) {
  prepare();
  const struct Case {
    const char* name;
    const char* file;
    int offset;
    int value;
  } cases[] = {
      {"account count 0", "lbfs", 66, 0},      {"account count -1", "lbfs", 66, -1},
      {"account count 32767", "lbfs", 66, 32767}, {"voucher count 0", "lbfs", 68, 0},
      {"voucher count -1", "lbfs", 68, -1},    {"voucher count 32767", "lbfs", 68, 32767},
      {"unit count 0", "HG2008.5", 152, 0},    {"item count 0", "HG2008.5", 236, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restore(prepared_);
    patch(c.file, c.offset, int16(c.value));
    const Files damaged = snapshot();

    const QString shown = run([this] { start(); });
    EXPECT_TRUE(shown.startsWith(QStringLiteral("记录数与文件不符："))) << shown.toStdString();
    EXPECT_EQ(G().AccountCount, 44);
    EXPECT_EQ(G().VoucherLineCount, 3);
    EXPECT_EQ(G().ManagedUnitCount, 2);
    EXPECT_EQ(G().ManagedItemCount, 2);
    EXPECT_EQ(buildVoucherList({}).size(), 1u);
    closeAndCleanUp();
    EXPECT_EQ(snapshot(), damaged);  // the exit deleted and padded nothing

    start();
    ASSERT_EQ(close(), CloseOutcome::Closed);
    closeAndCleanUp();
    EXPECT_EQ(dataFile("PZ2008.5").left(2 * 129), damaged["PZ2008.5"].left(2 * 129));
    EXPECT_EQ(dataFile("ZH2008.6").size(), 43 * 98);
    EXPECT_EQ(doubleAt(dataFile("ZH2008.6"), 30), 100.0);  // account 101 opens June with the voucher's 100
    EXPECT_EQ(dataFile("HG2008.6").left(4), QByteArray("U1  "));
    EXPECT_EQ(dataFile("HG2008.6").mid(154, 4), QByteArray("I1  "));
  }
}

// A stored NaN or infinity counts as 0 wherever it is used, is named once with its record, and never reaches
// a balance of the next month.
TEST_F(DamagedMonthTest, NonFiniteAmountsCountAsZeroAndAreNamed) {
  prepare();
  for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    SCOPED_TRACE(bad);
    restore(prepared_);
    QByteArray b(8, '\0');
    codec::setDouble(b, 0, bad);
    patch("PZ2008.5", VoucherLineRecord::At::Debit, b);
    start();
    EXPECT_EQ(run([] { buildVoucherList({}); }),
              QStringLiteral("金额数据已损坏：PZ2008.5 第1条记录，已按0计算。"));
    EXPECT_EQ(run([] { EXPECT_EQ(close(), CloseOutcome::Closed); }),
              QStringLiteral("金额数据已损坏：PZ2008.5 第1条记录，已按0计算。"));
    files().closeAll();
    const QByteArray june = dataFile("ZH2008.6");
    for (qsizetype at = 0; at + 98 <= june.size(); at += 98)
      for (int field = 30; field < 94; field += 8) ASSERT_TRUE(std::isfinite(doubleAt(june, int(at + field))));
    EXPECT_EQ(doubleAt(june, 30), 0.0);    // 101 opening debit: the damaged debit counted as 0
    EXPECT_EQ(doubleAt(june, 30 + 8), 0.0);
  }
}

// A full disk at any write of a command of the accounting month, where overwrites need no room, and for the
// vouchers' changes and deletions also where they do: the command says which file it could not write, and the
// folder and the counts are as before (a change cut short in place once the next start has put it back).
TEST_F(DamagedMonthTest, AFullDiskAtAnyWriteKeepsTheOriginalsAndSaysSo) {
  prepare();
  // A second voucher, and the first deleted, so that leaving the voucher window compacts the month; voucher
  // categories and common summaries up to the last record of lbfs, so that the next one makes it grow.
  start();
  ASSERT_EQ(appendVoucher(header(2), receipt(7)), 3);
  blankVoucherRecords({1, 2});
  using namespace category_panel;
  while (G().VoucherCategoryCount <= files().recordCount(LBFS_FILE))
    ASSERT_EQ(addCategory(QString::number(G().VoucherCategoryCount)), AddOutcome::Added);
  storeCategories();
  while (G().CommonSummaryCount <= files().recordCount(LBFS_FILE))
    ASSERT_EQ(addSummary(QString::number(G().CommonSummaryCount)), AddOutcome::Added);
  storeSummaries();
  closeAndCleanUp();
  const Files before = snapshot();

  // The record of an account of the chart, by its code.
  auto recordOf = [](const char* code) {
    const std::vector<AccountRecord> chart = chart::readChart();
    for (size_t i = 0; i < chart.size(); ++i)
      if (chart::accountCode(chart[i]) == QLatin1String(code)) return int(i) + 1;
    ADD_FAILURE() << code;
    return 0;
  };
  const struct {
    const char* name;
    std::function<void()> command;
    Overwrites overwrites = Overwrites::NeedNoRoom;
  } commands[] = {
      {"save", [] { appendVoucher(header(2), receipt(7)); }},
      {"compaction", [] { postVouchers(true, nullptr); }},
      {"posting", [] { postVouchers(false, nullptr); }},
      {"close", [] { close(); }},
      {"preprocessing", [] { runPreprocessing(); }},
      {"account added within the chart", [] { chart::addAccount(QStringLiteral("10201"), QStringLiteral("工行")); }},
      {"account deleted", [&] { chart::deleteAccount(recordOf("105")); }},
      {"unit grid", [] {
         std::vector<units::UnitEntry> list = units::readUnits();
         list.insert(list.begin(), {"U0", QStringLiteral("单位零"), 0, "", "", ""});
         units::writeUnits(list);
       }},
      {"item grid", [] {
         std::vector<units::ItemEntry> list = units::readItems();
         list.push_back({"I2", QStringLiteral("项目二"), 0, 0, ""});
         units::writeItems(list);
       }},
      {"voucher category added", [] {
         loadCategories();
         addCategory(QStringLiteral("新"));
       }},
      {"voucher category removed", [] {
         loadCategories();
         removeCategory(1);
       }},
      {"common summary added", [] {
         loadSummaries();
         addSummary(QStringLiteral("新摘要"));
       }},
      {"common summary removed", [] {
         loadSummaries();
         removeSummary(2);
       }},
      {"voucher change", [] { rewriteVoucher(header(2), receipt(9), {3, 4}); }},
      {"voucher deletion", [] { blankVoucherRecords({3, 4}); }},
      {"voucher change where overwrites need room", [] { rewriteVoucher(header(2), receipt(9), {3, 4}); },
       Overwrites::NeedRoom},
      {"voucher deletion where overwrites need room", [] { blankVoucherRecords({3, 4}); }, Overwrites::NeedRoom},
  };
  auto counts = [] {
    const Globals& g = G();
    return std::vector<int>{g.AccountCount, g.VoucherLineCount, g.ManagedUnitCount, g.ManagedItemCount,
                            g.VoucherCategoryCount, g.CommonSummaryCount};
  };
  for (const auto& c : commands) {
    SCOPED_TRACE(c.name);
    std::vector<int> countsBefore;
    const int failing = runOnFullDisks(
        [&] {
          restore(before);
          start();
          countsBefore = counts();
        },
        c.command,
        [&](const QString& shown, const QString& refused) {
          EXPECT_TRUE(shown.startsWith(QStringLiteral("文件不能写入："))) << shown.toStdString() << refused.toStdString();
          EXPECT_FALSE(shown.contains(QLatin1String("PZA"))) << "the aside copy is no file of the user's";
          if (c.overwrites == Overwrites::NeedNoRoom) {
            EXPECT_EQ(counts(), countsBefore) << refused.toStdString();
          } else {
            start();  // the next start puts back what a cut write left
          }
          closeAndCleanUp();
          EXPECT_EQ(changedFiles(before).join(' ').toStdString(), "") << refused.toStdString();
        },
        c.overwrites);
    // Every command keeps in the write journal what it overwrites, which needs room.
    EXPECT_GT(failing, 0);
  }
}

// A kill at any write of a voucher's change or deletion leaves the voucher wholly old or wholly new.
TEST_F(DamagedMonthTest, AKillAtAnyWriteOfAChangeOrDeletionLeavesTheVoucherWhole) {
  prepare();
  start();
  ASSERT_EQ(appendVoucher(header(2), receipt(7)), 3);
  closeAndCleanUp();
  const Files before = snapshot();

  const struct {
    const char* name;
    std::function<void()> command;
    double newAmount;  // the voucher's amount afterwards; 0: deleted
  } commands[] = {
      {"change", [] { rewriteVoucher(header(1), receipt(4252.45), {1, 2}); }, 4252.45},
      {"change to one line less", [] {
         rewriteVoucher(header(1), {{QStringLiteral("收款"), "101", "", "", "", 0, 0}}, {1, 2});
       }, -1},
      {"deletion", [] { blankVoucherRecords({1, 2}); }, 0},
  };
  for (const auto& c : commands) {
    SCOPED_TRACE(c.name);
    restore(before);
    start();
    int operations = 0;
    {
      DiskOperations count;
      c.command();
      operations = count.count();
    }
    ASSERT_GT(operations, 0);
    for (int dieAt = 1; dieAt <= operations + 1; ++dieAt) {
      SCOPED_TRACE(dieAt);
      restore(before);
      ASSERT_EQ(runKilledAt(dieAt, [this] { start(); }, c.command), 0);

      start();
      double debit = 0, credit = 0;
      int lines = 0;
      for (const MonthVoucher& e : buildVoucherList({})) {
        if (e.number != 1) continue;
        for (const LoadedVoucherLine& l : loadVoucherLines(e.firstRecord, e.lines, e.category, e.number)) {
          debit += l.line.Debit;
          credit += l.line.Credit;
          ++lines;
        }
      }
      const bool old = lines == 2 && debit == 100 && credit == 100;
      const bool now = c.newAmount == 0    ? lines == 0
                       : c.newAmount < 0   ? lines == 1 && debit == 0 && credit == 0
                                           : lines == 2 && debit == c.newAmount && credit == c.newAmount;
      EXPECT_TRUE(old || now) << lines << " lines, " << debit << " / " << credit;
      EXPECT_TRUE(dieAt <= operations ? true : now);
      EXPECT_FALSE(dataFileExists("PZB2008.5") && dieAt > operations);
      EXPECT_FALSE(dataFileExists("PZA2008.5")) << "the start put the aside copy back and removed it";
      files().closeAll();
    }
  }
}

}  // namespace
