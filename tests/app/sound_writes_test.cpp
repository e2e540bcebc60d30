// The writers of the fixed-asset, inventory and payroll systems, and the additions to and removals from every
// list with a count, met by a kill at any write and by a full disk at any write: after a kill the next start finds
// the state before or after the command (the flag that says work is due aside), and a full disk leaves it as it
// was, with a message naming the file. Damaged amounts read as 0, are named, and never reach the next month.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "accounts/chart.h"
#include "accounts/unit_item_list.h"
#include "app/months.h"
#include "assets/asset_cards.h"
#include "assets/asset_dates.h"
#include "assets/asset_month_close.h"
#include "assets/asset_state.h"
#include "assets/asset_table.h"
#include "assets/card_resort.h"
#include "inventory/catalogue.h"
#include "inventory/costing_run.h"
#include "inventory/inventory_period.h"
#include "inventory/movement_table.h"
#include "inventory/report_tables.h"
#include "inventory/stock_codes.h"
#include "inventory/stock_documents.h"
#include "inventory/stock_lists.h"
#include "inventory/stock_month_close.h"
#include "payroll/payroll_month.h"
#include "payroll/payroll_rows.h"
#include "platform/file_error.h"
#include "platform/write_journal.h"
#include "store/damaged_amounts.h"
#include "store/file_notes.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/paths.h"
#include "store/record_types.h"
#include "support/app_fixture.h"
#include "support/card_dates.h"
#include "support/data_folder.h"
#include "support/faulty_disk.h"
#include "vouchers/category_lists.h"
#include "vouchers/voucher_list.h"
#include "vouchers/voucher_store.h"

namespace {

using Files = DataFolder;

// A 16-bit field of a period list left out of the comparisons.
struct Field {
  const char* file;
  int recordLength, record, at;
};
// The flags that say work is due: lpfs record 2 (costing run) and gxfs record 2 (payroll calculation).
constexpr Field Flags[] = {{"lpfs", StockPeriodRecord::Length, 2, StockPeriodRecord::At::PeriodCountOrPending},
                           {"gxfs", PayrollPeriodRecord::Length, 2, 6}};
// The card count of May 2008, which the card re-sort stores after the file it counts (a kill between the two
// leaves the count of the cards before, which still covers every card).
constexpr Field CardCount = {"gzfy", AssetPeriodRecord::Length, 1, AssetPeriodRecord::At::AssetRecordCount};

// A file's bytes with the flags and `also` taken out, as far as there are such: a list without the record
// reads as one whose record holds nothing but the field.
QByteArray without(const QString& name, QByteArray bytes, const Field* also = nullptr) {
  auto take = [&](const Field& f) {
    if (name != QLatin1String(f.file)) return;
    const int end = f.record * f.recordLength;
    if (bytes.size() < end) bytes.append(QByteArray(end - bytes.size(), '\0'));
    bytes.replace((f.record - 1) * f.recordLength + f.at, 2, QByteArray(2, '\0'));
  };
  for (const Field& f : Flags) take(f);
  if (also) take(*also);
  return bytes;
}

// The flag as the folder holds it: -1 when the work is due.
int flagIn(const Files& folder, const char* file, int recordLength, int at) {
  const QByteArray b = folder.value(QString::fromLatin1(file));
  return b.size() >= 2 * recordLength ? codec::getInt(b, recordLength + at) : 0;
}

// The file a temporary twin stands for ("BHD2008.5" for CHD2008.5, "gzfyB", "GZCB2008.5"); a data file stands for
// itself.
QString dataName(const QString& name) {
  if (name.startsWith(QLatin1String("BH"))) return QStringLiteral("CH") + name.mid(2);
  if (name == QLatin1String("gzfyB") || name == QLatin1String("lpfsB") || name == QLatin1String("gxfsB"))
    return name.chopped(1);
  QString out = name;
  return out.replace(QRegularExpression(QStringLiteral("^(GZC|GX|ZH)B(\\d)")), QStringLiteral("\\1\\2"));
}

// Whether `now` is the state `state`: each of its files as there (flags and `also` aside), any other file a
// leftover that the command writes anew: a twin, or a file of the other state (a next month's file that no list
// names yet).
bool holds(const Files& now, const Files& state, const Files& other, const Field* also = nullptr) {
  for (auto it = state.begin(); it != state.end(); ++it)
    if (!now.contains(it.key()) || without(it.key(), now[it.key()], also) != without(it.key(), it.value(), also))
      return false;
  for (auto it = now.begin(); it != now.end(); ++it)
    if (!state.contains(it.key()) && dataName(it.key()) == it.key() && !other.contains(it.key())) return false;
  return true;
}

// A command that writes several files in place: each file old or new, and while one is old its flag still says
// the work is due.
bool eachFileWhole(const Files& now, const Files& before, const Files& after) {
  bool allNew = true;
  for (const QString& name : QStringList(before.keys()) + after.keys()) {
    const QByteArray is = without(name, now.value(name));
    const bool isNew = is == without(name, after.value(name));
    if (!isNew && is != without(name, before.value(name))) return false;
    allNew = allNew && isNew;
  }
  return allNew || flagIn(now, "lpfs", StockPeriodRecord::Length, StockPeriodRecord::At::PeriodCountOrPending) == -1;
}

struct Writer {
  const char* name;
  std::function<void()> prepare;  // brings the folder to the state before (may be empty)
  std::function<void()> command;
  bool inPlace = false;  // the command writes several files in place (eachFileWhole)
  const Field* lags = nullptr;  // a count stored after the file it counts
};

class SoundWritesTest : public AppTest {
 protected:
  // A run of the program up to its main window, as each test step starts one.
  void start() {
    newRun();
    ASSERT_TRUE(loadMainState());
  }
  static Files snapshot() { return folderSnapshot(); }
  static void restore(const Files& folder) { restoreFolder(folder); }
  static QString run(const std::function<void()>& command) { return runAsWindow(command); }
  // Runs `command` from `folder` on each full disk that refuses one of its writes (runOnFullDisks): the message
  // names the file refused, and `check` follows with its name. How many runs.
  int onFullDisks(const Files& folder, const std::function<void()>& command,
                  const std::function<void(const QString& refused)>& check,
                  Overwrites overwrites = Overwrites::NeedNoRoom) {
    return runOnFullDisks(
        [&] {
          restore(folder);
          start();
        },
        command,
        [&](const QString& shown, const QString& refused) {
          // Where even putting back needs room, the books wait for the next start, and the window says so.
          if (WriteJournal::stuck() && overwrites == Overwrites::NeedRoom)
            EXPECT_EQ(shown, WriteJournal::stuckError().message());
          else
            EXPECT_EQ(shown, QStringLiteral("文件不能写入：%1，磁盘已满，本次操作未保存。").arg(dataName(refused)));
          check(refused);
        },
        overwrites);
  }
  // The folder as a run finds it before the writer's command, from the prepared month; the program is then
  // started on it.
  Files before(const Writer& w) {
    restore(prepared_);
    start();
    if (w.prepare) w.prepare();
    closeAndCleanUp();
    start();
    files().closeAll();
    const Files folder = snapshot();
    start();
    return folder;
  }

  // May 2008 with three cards in one department, two items with two documents, costed, and a payroll
  // department with a team of two employees, calculated; the program left.
  void prepare() {
    newRun();
    loadMainState();
    ASSERT_TRUE(setUpStartMonth("2008.05"));
    Globals& g = G();

    for (int k = 1; k <= 3; ++k) {
      AssetCardRecord c;
      c.AssetCode = QStringLiteral("A%1").arg(4 - k);  // in reverse code order, for the re-sort
      c.AssetName = QStringLiteral("设备");
      c.OriginalValue = 1000.0 * k + 0.5;
      c.DepreciationMethod = 1;
      c.LifeYears = 5;
      c.AssetStatus = 1;
      c.AssetDepartment = 1;
      c.StartDate = dateOf(2007, 1, 15);
      if (k == 1) {
        c.DepartmentListNo = 1;
        c.DepartmentListName = QStringLiteral("部1");
      }
      writeRecord(GZC_FILE, k, c);
    }
    updateRecord<AssetPeriodRecord>(GZFY_FILE, g.FixedAssetPeriodIndex, [](AssetPeriodRecord& r) {
      r.AssetRecordCount = 4;
      r.AssetCategoryCount = 1;
      r.AssetDepartmentCount = 2;
    });

    for (int k = 1; k <= 2; ++k) {
      StockItemRecord r;
      r.StockCode = stock::storedCode(QString::number(k));
      r.StockName = QStringLiteral("物品%1").arg(k);
      r.OpeningQty = 10;
      r.OpeningAmount = 100;
      r.StockOrderLink = k;
      writeRecord(CHM_FILE, k, r);
    }
    g.StockItemCount = 3;
    stock::storeItemCount(3);
    saveDocument(1, "R1", {{"1", 5, 10}, {"2", 2, 7.5}});
    saveDocument(6, "L1", {{"1", 3, 0}, {"2", 1, 0}});
    stock::costingRun();

    for (auto [code, name] : {std::pair{"01", "办公室"}, {"0101", "一组"}, {"010101", "甲"}, {"010102", "乙"}})
      ASSERT_EQ(payroll::addRow(QString::fromUtf8(code), QString::fromUtf8(name)), payroll::StructureOutcome::Done);
    setBase(3, 3000);
    setBase(4, 2500);
    payroll::calculateMonth();
    closeAndCleanUp();
    prepared_ = snapshot();
  }

  struct Line {
    const char* code;
    double qty, price;
  };
  static void saveDocument(int type, const char* number, const std::vector<Line>& lines) {
    stock::DocHeader h;
    h.Type = type;
    h.Month = 5;
    h.Day = 3;
    h.Number = stock::storedDocNumber(QString::fromLatin1(number));
    std::vector<stock::DocLine> out;
    for (const Line& l : lines) {
      stock::DocLine d;
      d.Code = stock::storedCode(QString::fromLatin1(l.code));
      d.Qty = l.qty;
      d.Price = l.price;
      out.push_back(d);
    }
    ASSERT_GT(stock::saveNewDocument(h, out), 0);
  }
  // The stored document with that number, as the document screen loads it.
  static stock::LoadedDocument document(const char* number) {
    const QString stored = stock::storedDocNumber(QString::fromLatin1(number));
    const std::vector<stock::DocListEntry> list = stock::loadDocumentList();
    const int i = stock::findDocument(list, stored);
    EXPECT_GE(i, 0) << number;
    return i < 0 ? stock::LoadedDocument{} : stock::loadDocument(list[size_t(i)].FirstRecord, stored);
  }
  // The base of income item 1 of the employee in GX record k, with attendance and coefficient 1.
  static void setBase(int k, double base) {
    updateRecord<PayrollRecord>(GX_FILE, k, [base](PayrollRecord& r) {
      r.IncomeItem[1] = {base, 1, 1, 0};
    });
  }

  // The codes of the cards of the month in use, in slot order.
  static QStringList cardCodes() {
    const RecordBytes gzc = RecordBytes::read(GZC_FILE, G().AssetRecordCount - 1);
    QStringList codes;
    for (int k = 1; k <= gzc.count(); ++k)
      if (!gzc.isBlank(k, AssetCardRecord::At::AssetCode, 18)) codes << cardCode(gzc, k);
    return codes;
  }
  // Puts a NaN into the amount at `at` of record k of an open file, as damage would.
  static void damage(int fileNo, int k, int at) {
    QByteArray r = files().read(fileNo, k);
    codec::setDouble(r, at, std::numeric_limits<double>::quiet_NaN());
    files().write(fileNo, k, r);
  }

  // Deletes the card in slot k as the card screen does: its card part blanked in place.
  static void deleteCard(int k) {
    QByteArray r = files().read(GZC_FILE, k);
    blankCardPart(r);
    files().write(GZC_FILE, k, r);
  }

  std::vector<Writer> writers() {
    return {
        {"document change", {}, [] {
           stock::LoadedDocument d = document("R1");
           d.Lines.resize(1);
           d.Lines[0].Qty = 6;
           stock::saveChangedDocument(d.Header, d.Lines, d.RecordNos);
         }},
        {"document deletion", {}, [] { stock::deleteDocument(document("L1").RecordNos); }},
        {"catalogue's leaving", [] {
           // An item stored into the totals row's record, first in code order, with the links as they were (a
           // catalogue stored before the order was): the leaving changes every order link and writes the totals
           // row past the file's end.
           const int k = G().StockItemCount;
           StockItemRecord r;
           r.StockCode = stock::storedCode(QStringLiteral("0"));
           r.StockName = QStringLiteral("物品0");
           r.StockUnit = QStringLiteral("个");
           r.StockOrderLink = k;
           writeRecord(CHM_FILE, k, r);
           G().StockItemCount = k + 1;
           stock::storeItemCount(k + 1);
         }, [] { stock::leaveCatalogue(false); }},
        {"costing run", [] { stock::deleteDocument(document("L1").RecordNos); }, [] { stock::costingRun(); }, true},
        {"inventory close", {}, [] { stock::closeInventoryMonth(); }},
        {"asset close", {}, [] { runAssetMonthClose(); }},
        {"card deletion", {}, [] { deleteCard(2); }},
        {"re-sort after a deletion", [] { deleteCard(2); }, [] { resortCardFile(); }, false, &CardCount},
        {"payroll calculation", [] {
           payroll::changeMarkedDue([] { setBase(3, 3100); });
         }, [] { payroll::calculateMonth(); }},
        {"payroll close", {}, [] { payroll::closeMonth(); }},
    };
  }

  Files prepared_;
};

TEST_F(SoundWritesTest, AKillAtAnyWriteLeavesTheStateBeforeOrAfterTheCommand) {
  prepare();
  for (const Writer& w : writers()) {
    SCOPED_TRACE(w.name);
    const Files before = this->before(w);
    int operations = 0;
    {
      DiskOperations count;
      ASSERT_EQ(run(w.command), QString());
      operations = count.count();
    }
    const QStringList codesAfter = cardCodes();
    files().closeAll();
    const Files after = snapshot();
    ASSERT_NE(after, before);
    ASSERT_GT(operations, 0);

    for (int dieAt = 1; dieAt <= operations; ++dieAt) {
      SCOPED_TRACE(dieAt);
      restore(before);
      ASSERT_EQ(runKilledAt(dieAt, [this] { start(); }, w.command), 0);
      start();  // the next start puts back what the kill left half done
      files().closeAll();
      const Files killed = snapshot();
      if (holds(killed, after, before)) continue;
      if (w.lags && holds(killed, after, before, w.lags)) {
        // The new file with the count it had: the month opens with the same cards.
        start();
        EXPECT_EQ(cardCodes(), codesAfter);
        continue;
      }
      const bool old = w.inPlace ? eachFileWhole(killed, before, after) : holds(killed, before, after);
      EXPECT_TRUE(old) << "neither the state before nor after";
      // What the kill left is the state before: the command run again comes to the state after.
      start();
      EXPECT_EQ(run(w.command), QString());
      files().closeAll();
      EXPECT_TRUE(snapshot() == after) << "run again";
    }
  }
}

// An addition to and a removal from every list with a count (the voucher categories, the common summaries, the
// units, the catalogue, the asset categories and departments, the chart, the payroll rows, the stock categories
// and issuing departments), met by a kill at any
// disk operation and by a full disk at any write (every write needing room): after the next start the list holds
// each entry once, all as before or all as after, in its order, and the start says nothing about a count. An added
// entry sorts first and a removed one lies before others, so that entries move.
TEST_F(SoundWritesTest, AnAdditionOrRemovalIsWholeAtAKillOrAFullDisk) {
  prepare();
  using category_panel::AddOutcome;
  // The voucher categories (lbfs from record 1) or the common summaries (from record 2) as their panel loads
  // them, and a change of them that the panel's leaving stores.
  auto panelList = [](bool categories) {
    return [categories] {
      const Globals& g = G();
      categories ? category_panel::loadCategories() : category_panel::loadSummaries();
      QStringList out;
      for (int i = categories ? 1 : 2; i < (categories ? g.VoucherCategoryCount : g.CommonSummaryCount); ++i)
        out << (categories ? g.CategoryNames : g.SummaryTexts)[size_t(i)].trimmed();
      return out;
    };
  };
  auto changePanelList = [](bool categories, const std::function<void()>& change) {
    return [categories, change] {
      categories ? category_panel::loadCategories() : category_panel::loadSummaries();
      change();
      categories ? category_panel::storeCategories() : category_panel::storeSummaries();
    };
  };
  auto assetEntries = [](EntryListKind kind) {
    return [kind] {
      const EntryList list = readEntryList(kind);
      QStringList out;
      for (int i = 0; i < list.size(); ++i)
        out << QStringLiteral("%1 %2").arg(list.Numbers[size_t(i)], 2, 10, QLatin1Char('0')).arg(list.Names[size_t(i)].trimmed());
      return out;
    };
  };
  auto storeAssetEntries = [](EntryListKind kind, const std::function<void(EntryList&)>& change) {
    return [kind, change] {
      EntryList list = readEntryList(kind);
      change(list);
      storeEntryList(kind, list);
    };
  };
  auto chartCodes = [] {
    QStringList codes;
    for (const AccountRecord& r : chart::readChart()) codes << chart::accountCode(r);
    return codes;
  };
  auto payrollRows = [] {
    const int rows = G().PayrollRecordCount - 1;
    const std::vector<QString> codes = payroll::rowCodes(payroll::readMonthRecords(rows), rows);
    return QStringList(codes.begin(), codes.end());
  };
  auto stockCategories = [] {
    QStringList out;
    const stock::CategoryTable t = stock::loadCategories();
    for (size_t k = 1; k < t.size(); ++k) out << t[k].LastCode + u' ' + t[k].ListName.trimmed();
    return out;
  };
  auto stockCategory = [](int number, const char* name, const char* first, const char* last) {
    stock::CategoryEntry e;
    e.Number = number;
    e.ListName = QString::fromUtf8(name);
    e.FirstCode = stock::storedCode(QString::fromLatin1(first));
    e.LastCode = stock::storedCode(QString::fromLatin1(last));
    return e;
  };
  auto issueDepartments = [] {
    QStringList out;
    const stock::DepartmentTable t = stock::loadDepartments(stock::Department::Issue);
    for (size_t k = 1; k < t.size(); ++k)
      out << QStringLiteral("%1 %2").arg(t[k].Number, 3, 10, QLatin1Char('0')).arg(t[k].Name.trimmed());
    return out;
  };
  auto issueDepartment = [](int number, const char* name) {
    stock::DepartmentEntry e;
    e.Number = number;
    e.Name = QString::fromUtf8(name);
    return e;
  };

  auto unitCodes = [] {
    QStringList codes;
    for (const units::UnitEntry& u : units::readUnits()) codes << u.code.trimmed();
    return codes;
  };
  auto writeUnits = [](const std::function<void(std::vector<units::UnitEntry>&)>& change) {
    return [change] {
      std::vector<units::UnitEntry> list = units::readUnits();
      change(list);
      units::writeUnits(list);
    };
  };
  // The catalogue's items as stored codes (right-aligned, so that they sort as the catalogue lists them); a
  // deleted item's blanked record is none.
  auto catalogueCodes = [] {
    const stock::Catalogue c = stock::Catalogue::load();
    QStringList codes;
    for (int i = 0; i < c.size(); ++i)
      if (!c.row(i).code().trimmed().isEmpty()) codes << c.row(i).code();
    codes.sort();
    return codes;
  };
  auto addItem = [](const char* code) {
    stock::Catalogue c = stock::Catalogue::load();
    c.addItem({QString::fromLatin1(code), QStringLiteral("物品"), {}, QStringLiteral("个"), 1});
  };

  const std::function<void()> voucherCategoriesBefore = [] {
    for (const char* name : {"收款", "付款", "转账"})
      ASSERT_EQ(category_panel::addCategory(QString::fromUtf8(name)), AddOutcome::Added);
    category_panel::storeCategories();
  };
  const std::function<void()> assetCategoriesBefore = storeAssetEntries(EntryListKind::Categories, [](EntryList& l) {
    for (auto [n, name] : {std::pair{3, "房屋"}, {5, "机器设备"}, {9, "运输工具"}}) insertEntry(l, n, QString::fromUtf8(name));
  });
  const std::function<void()> assetDepartmentsBefore = storeAssetEntries(EntryListKind::Departments, [](EntryList& l) {
    for (int n : {5, 9}) insertEntry(l, n, QStringLiteral("部%1").arg(n));
  });
  const std::function<void()> stockCategoriesBefore = [&] {
    stock::CategoryTable t = stock::loadCategories();
    stock::addCategory(t, stockCategory(1, "原料", "100", "199"));
    stock::addCategory(t, stockCategory(2, "辅料", "200", "299"));
  };
  const std::function<void()> issueDepartmentsBefore = [&] {
    stock::DepartmentTable t = stock::loadDepartments(stock::Department::Issue);
    for (int n : {3, 7}) stock::addDepartment(stock::Department::Issue, t, issueDepartment(n, "部门"));
  };
  const std::function<void()> commonSummariesBefore = [] {
    for (const char* text : {"甲", "乙", "丙"})
      ASSERT_EQ(category_panel::addSummary(QString::fromUtf8(text)), AddOutcome::Added);
    category_panel::storeSummaries();
  };
  const std::function<void()> unitsBefore = writeUnits([](std::vector<units::UnitEntry>& l) {
    for (const char* code : {"U3", "U5"}) l.push_back({QString::fromLatin1(code), QStringLiteral("单位"), 0, "", "", ""});
  });
  const std::function<void()> itemsBefore = [&] {
    for (const char* code : {"0", "5"}) addItem(code);
    stock::leaveCatalogue(false);
  };
  const struct {
    const char* name;
    std::function<void()> prepare, command;
    std::function<QStringList()> entries;
    QString added, removed;
    bool ordered = true;
    bool firstStepStays = false;  // the command's first step is saved on its own: a full disk after it keeps it
  } cases[] = {
      {"voucher category added", voucherCategoriesBefore,
       changePanelList(true, [] { category_panel::addCategory(QStringLiteral("现金")); }), panelList(true),
       QStringLiteral("现金"), {}, false},
      {"voucher category removed", voucherCategoriesBefore,
       changePanelList(true, [] { category_panel::removeCategory(1); }), panelList(true), {}, QStringLiteral("收款"),
       false},
      {"common summary added", commonSummariesBefore,
       changePanelList(false, [] { category_panel::addSummary(QStringLiteral("丁")); }), panelList(false),
       QStringLiteral("丁"), {}, false},
      {"common summary removed", commonSummariesBefore,
       changePanelList(false, [] { category_panel::removeSummary(2); }), panelList(false), {}, QStringLiteral("甲"),
       false},
      {"unit added", unitsBefore,
       writeUnits([](std::vector<units::UnitEntry>& l) { l.push_back({"U1", QStringLiteral("新单位"), 0, "", "", ""}); }),
       unitCodes, QStringLiteral("U1"), {}},
      {"unit removed", unitsBefore, writeUnits([](std::vector<units::UnitEntry>& l) { l.erase(l.begin()); }), unitCodes,
       {}, QStringLiteral("U3")},
      {"catalogue item added", itemsBefore, [&] { addItem("00"); }, catalogueCodes, stock::storedCode("00"), {}},
      {"catalogue item removed", itemsBefore, [] {
         stock::Catalogue c = stock::Catalogue::load();
         c.deleteItem(c.find(QStringLiteral("0")));
         stock::leaveCatalogue(true);
       }, catalogueCodes, {}, stock::storedCode("0"), true, true},
      {"asset category added", assetCategoriesBefore,
       storeAssetEntries(EntryListKind::Categories, [](EntryList& l) { insertEntry(l, 1, QStringLiteral("土地")); }),
       assetEntries(EntryListKind::Categories), QStringLiteral("01 土地"), {}},
      {"asset category removed", assetCategoriesBefore,
       storeAssetEntries(EntryListKind::Categories, [](EntryList& l) { removeEntry(l, 0); }),
       assetEntries(EntryListKind::Categories), {}, QStringLiteral("03 房屋")},
      {"asset department added", assetDepartmentsBefore,
       storeAssetEntries(EntryListKind::Departments, [](EntryList& l) { insertEntry(l, 3, QStringLiteral("部3")); }),
       assetEntries(EntryListKind::Departments), QStringLiteral("03 部3"), {}},
      {"asset department removed", assetDepartmentsBefore,
       storeAssetEntries(EntryListKind::Departments, [](EntryList& l) { removeEntry(l, 1); }),
       assetEntries(EntryListKind::Departments), {}, QStringLiteral("05 部5")},
      {"account added", {}, [] { chart::addAccount(QStringLiteral("100"), QStringLiteral("新账户")); }, chartCodes,
       QStringLiteral("100"), {}},
      {"account removed", {}, [] {
         const std::vector<AccountRecord> chart = chart::readChart();
         for (size_t i = 0; i < chart.size(); ++i)
           if (chart::accountCode(chart[i]) == QLatin1String("102")) chart::deleteAccount(int(i) + 1);
       }, chartCodes, {}, QStringLiteral("102")},
      {"payroll row added", {}, [] { payroll::addRow(QStringLiteral("00"), QStringLiteral("新部门")); }, payrollRows,
       QStringLiteral("00"), {}},
      {"payroll row removed", {}, [] { payroll::deleteRows(QStringLiteral("010101"), 3); }, payrollRows, {},
       QStringLiteral("010101")},
      {"stock category added", stockCategoriesBefore, [&] {
         stock::CategoryTable t = stock::loadCategories();
         stock::addCategory(t, stockCategory(3, "燃料", "000", "099"));
       }, stockCategories, stock::storedCode(QStringLiteral("099")) + QStringLiteral(" 燃料"), {}},
      {"stock category removed", stockCategoriesBefore, [] {
         stock::CategoryTable t = stock::loadCategories();
         stock::removeCategory(t, 1);
       }, stockCategories, {}, stock::storedCode(QStringLiteral("199")) + QStringLiteral(" 原料")},
      {"issuing department added", issueDepartmentsBefore, [&] {
         stock::DepartmentTable t = stock::loadDepartments(stock::Department::Issue);
         stock::addDepartment(stock::Department::Issue, t, issueDepartment(1, "新部门"));
       }, issueDepartments, QStringLiteral("001 新部门"), {}},
      {"issuing department removed", issueDepartmentsBefore, [] {
         stock::DepartmentTable t = stock::loadDepartments(stock::Department::Issue);
         stock::removeDepartment(stock::Department::Issue, t, 1);
       }, issueDepartments, {}, QStringLiteral("003 部门")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    restore(prepared_);
    start();
    if (c.prepare) c.prepare();
    closeAndCleanUp();
    const Files before = snapshot();
    start();
    const QStringList entries = c.entries();
    ASSERT_EQ(takeFileLines(), QString());
    QStringList expected = entries;
    if (!c.added.isEmpty()) expected << c.added;
    ASSERT_TRUE(c.removed.isEmpty() || expected.removeOne(c.removed));
    if (c.ordered) {
      ASSERT_TRUE(std::is_sorted(entries.begin(), entries.end()));
      expected.sort();
    }
    int operations = 0;
    {
      DiskOperations count;
      ASSERT_EQ(run(c.command), QString());
      operations = count.count();
    }
    ASSERT_GT(operations, 1);
    start();
    EXPECT_EQ(c.entries(), expected) << "the whole command";
    EXPECT_EQ(takeFileLines(), QString());

    for (int dieAt = 1; dieAt <= operations; ++dieAt) {
      SCOPED_TRACE(dieAt);
      restore(before);
      ASSERT_EQ(runKilledAt(dieAt, [this] { start(); }, c.command), 0);
      start();
      const QStringList now = c.entries();
      EXPECT_TRUE(now == entries || now == expected) << now.join(QLatin1String(" | ")).toStdString();
      EXPECT_EQ(takeFileLines(), QString());
    }
    const int failing = onFullDisks(
        before, c.command,
        [&](const QString& refused) {
          start();
          const QStringList now = c.entries();
          EXPECT_TRUE(now == entries || (c.firstStepStays && now == expected)) << refused.toStdString();
          EXPECT_EQ(takeFileLines(), QString()) << refused.toStdString();
        },
        Overwrites::NeedRoom);
    EXPECT_GT(failing, 1);
  }
}

TEST_F(SoundWritesTest, AFullDiskAtAnyWriteKeepsTheFolderAndNamesTheFile) {
  prepare();
  for (const Writer& w : writers()) {
    SCOPED_TRACE(w.name);
    const Files before = this->before(w);
    const int failing = onFullDisks(before, w.command, [&](const QString& refused) {
      files().closeAll();
      EXPECT_TRUE(snapshot() == before) << "the folder changed: " << refused.toStdString();
    });
    EXPECT_GT(failing, 0);  // every command needs room: its write journal keeps what it overwrites
  }
}

// Entries a command does not change keep their bytes, also bytes that are no GBK text: other accounts' codes
// and names when an account is added, the list entries in a changed card's record, the row codes and names
// when the payroll is calculated.
TEST_F(SoundWritesTest, EntriesACommandDoesNotChangeKeepTheirBytes) {
  prepare();
  // Bytes that start no character, and a lead byte without its trail.
  const QByteArray notGbk("\xFF\xFE\x81\x7F", 4);
  struct Place {
    int fileNo, record, at;
  };
  using A = AccountRecord::At;
  using C = AssetCardRecord::At;
  using P = PayrollRecord::At;
  const struct {
    const char* name;
    std::vector<Place> places;  // where the bytes are put, in the month in use
    std::function<void()> command;
  } cases[] = {
      {"an account added",
       {{ZH_FILE, 2, A::AccountName}, {ZH_FILE, 43, A::AccountCode + 3}},  // the last code, still before 999
       [] {
         EXPECT_EQ(chart::addAccount(QStringLiteral("999"), QStringLiteral("新账户")), chart::AddResult::Created);
         EXPECT_EQ(chart::accountCode(readRecord<AccountRecord>(ZH_FILE, 44)), QStringLiteral("999")) << "added last";
       }},
      {"a card changed",
       {{GZC_FILE, 1, C::CategoryListName}, {GZC_FILE, 1, C::DepartmentListName + 4}, {GZC_FILE, 1, C::AssetNotes}},
       [] {
         QByteArray record = files().read(GZC_FILE, 1);
         CardFields card = cardFieldsOf(record);
         card.AssetName = QStringLiteral("车床");
         putCardFields(record, card);
         files().write(GZC_FILE, 1, record);
       }},
      {"the payroll calculated", {{GX_FILE, 1, P::RowCode + 2}, {GX_FILE, 4, P::RowName}},
       [] { payroll::calculateMonth(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    restore(prepared_);
    start();
    for (const Place& p : c.places) {
      QByteArray r = files().read(p.fileNo, p.record);
      r.replace(p.at, notGbk.size(), notGbk);
      files().write(p.fileNo, p.record, r);
    }
    EXPECT_EQ(run(c.command), QString());
    for (const Place& p : c.places)
      EXPECT_EQ(files().read(p.fileNo, p.record).mid(p.at, notGbk.size()), notGbk) << "record " << p.record;
  }
}

// A stored NaN in a card's value, a document line's quantity and an employee's base: each command that uses it
// counts it as 0, names the file and the record once, and the closes carry 0 into the next month.
TEST_F(SoundWritesTest, DamagedAmountsCountAsZeroAreNamedAndStayBehind) {
  prepare();
  const struct {
    const char* name;
    std::function<void()> damage;
    std::function<void()> command;
    const char* shown;
    const char* nextMonth;  // the next month's file, free of damage after the close
    int recordLength;
  } cases[] = {
      {"card value", [] { damage(GZC_FILE, 2, AssetCardRecord::At::OriginalValue); },
       [] {
         AssetWindowState s;
         buildDepreciationTable(s, readCardsForTable(s, 3), 3, 2008, 5, DepreciationTable::Depreciating);
         EXPECT_EQ(s.AssetTableCount, 4) << "the damaged card stays listed";
         EXPECT_TRUE(std::isfinite(s.TotalOriginalValue));
         EXPECT_EQ(s.TotalOriginalValue, 1000.5 + 3000.5);
         runAssetMonthClose();
       },
       "金额数据已损坏：GZC2008.5 第2条记录，已按0计算。", "GZC2008.6", AssetCardRecord::Length},
      {"line quantity", [] { damage(CHD_FILE, 1, StockDocLineRecord::At::Quantity); },
       [] {
         stock::costingRun();
         EXPECT_TRUE(std::isfinite(readRecord<StockItemRecord>(CHM_FILE, 1).ClosingQty));
         EXPECT_EQ(readRecord<StockItemRecord>(CHM_FILE, 1).ClosingQty, 10 - 3) << "the damaged receipt counts 0";
         stock::closeInventoryMonth();
       },
       "金额数据已损坏：CHD2008.5 第1条记录，已按0计算。", "CHM2008.6", StockItemRecord::Length},
      {"employee's base", [] { damage(GX_FILE, 3, PayrollRecord::At::item(1) + PayrollRecord::At::Base); },
       [] {
         payroll::calculateMonth();
         EXPECT_EQ(readRecord<PayrollRecord>(GX_FILE, 3).Gross, 0) << "the damaged base counts 0";
         payroll::closeMonth();
       },
       "金额数据已损坏：GX2008.5 第3条记录，已按0计算。", "GX2008.6", PayrollRecord::Length},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    restore(prepared_);
    start();
    c.damage();
    EXPECT_EQ(run(c.command), QString::fromUtf8(c.shown));
    files().closeAll();
    const QByteArray next = dataFile(QString::fromLatin1(c.nextMonth));
    ASSERT_GT(next.size(), 0);
    for (qsizetype at = 0; at + 8 <= next.size(); at += c.recordLength) {
      const char* rec = next.constData() + at;
      const bool damaged = c.recordLength == AssetCardRecord::Length ? hasDamagedAmount<AssetCardRecord>(rec)
                           : c.recordLength == StockItemRecord::Length ? hasDamagedAmount<StockItemRecord>(rec)
                                                                       : hasDamagedAmount<PayrollRecord>(rec);
      EXPECT_FALSE(damaged) << "record " << at / c.recordLength + 1;
    }
  }
}

// A stored NaN met by a window that only shows it: the voucher list (a debit), the movement table and the
// category summary (an item's opening quantity) count it as 0 and name the file and the record, as the others do.
TEST_F(SoundWritesTest, BrowsingWindowsNameADamagedAmount) {
  prepare();
  const struct {
    const char* name;
    std::function<void()> damage;
    std::function<void()> command;
    const char* shown;
  } cases[] = {
      {"voucher list, debit", [] {
         voucher_store::VoucherHeader h;
         h.day = 3;
         h.month = 5;
         h.number = 1;
         ASSERT_EQ(voucher_store::appendVoucher(h, {{QStringLiteral("收款"), "101", "", "", "", 10, 0},
                                                    {QStringLiteral("收款"), "102", "", "", "", 0, 10}}),
                   1);
         damage(PZ_FILE, 1, VoucherLineRecord::At::Debit);
       },
       [] { voucher_list::readVoucherList(); }, "金额数据已损坏：PZ2008.5 第1条记录，已按0计算。"},
      {"movement table, opening quantity", [] { damage(CHM_FILE, 2, StockItemRecord::At::OpeningQty); },
       [] { EXPECT_EQ(stock::itemOrderTable().size(), 2u); }, "金额数据已损坏：CHM2008.5 第2条记录，已按0计算。"},
      {"movement table, totals row", [] { damage(CHM_FILE, 3, StockItemRecord::At::OpeningQty); },
       [] { stock::itemOrderTable(); }, "金额数据已损坏：CHM2008.5 第3条记录，已按0计算。"},
      {"category summary, opening quantity", [] { damage(CHM_FILE, 2, StockItemRecord::At::OpeningQty); },
       [] {
         stock::ReportTables t;
         stock::buildCategorySummary(t);
         EXPECT_TRUE(std::isfinite(t.TotalOpening));
       },
       "金额数据已损坏：CHM2008.5 第2条记录，已按0计算。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    restore(prepared_);
    start();
    EXPECT_EQ(run(c.command), QString()) << "nothing to name before the damage";
    c.damage();
    EXPECT_EQ(run(c.command), QString::fromUtf8(c.shown));
    files().closeAll();
  }
}

}  // namespace
