// Damaged data folders met by fixed assets, inventory and payroll: a count that disagrees with its file is
// taken from the file and said once naming the file, a period list whose month in use cannot be opened shuts
// its system naming the list, no window of the three systems crashes, pads a file or makes a month 0.0, a
// save after a repaired count appends, and the exit deletes only what this run opened and found empty.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QRegularExpression>
#include <functional>

#include "app/login_window.h"
#include "app/main_window.h"
#include "app/months.h"
#include "app/period_picker.h"
#include "assets/asset_state.h"
#include "assets/asset_window.h"
#include "vouchers/category_window.h"
#include "common/window.h"
#include "inventory/catalogue.h"
#include "inventory/stock_codes.h"
#include "inventory/stock_documents.h"
#include "inventory/stock_lists.h"
#include "platform/file_error.h"
#include "platform/file_system.h"
#include "store/counts.h"
#include "store/file_notes.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/paths.h"
#include "store/record_types.h"
#include "support/app_fixture.h"
#include "accounts/chart.h"
#include "accounts/unit_item_list.h"
#include "payroll/payroll_rows.h"
#include "vouchers/category_lists.h"
#include "vouchers/voucher_store.h"
#include "support/window_driver.h"

namespace {

using Files = QMap<QString, QByteArray>;

// Answers every question with Yes (OK where there is no Yes) and every input box with nothing, and keeps
// what was asked; the fixture's script is put back when it goes.
class AnsweringDialogs : public DialogHandler {
 public:
  explicit AnsweringDialogs(DialogHandler* script) : script_(script) { setDialogHandler(this); }
  ~AnsweringDialogs() override { setDialogHandler(script_); }
  Answer ask(const QString& text, const QString&, Buttons buttons, Answer) override {
    asked << text;
    return buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
  }
  QString inputBox(const QString&, const QString&, const QString&) override { return {}; }
  QStringList asked;

 private:
  DialogHandler* script_;
};

QByteArray int16(int v) {
  QByteArray b(2, '\0');
  codec::setInt(b, 0, int16_t(v));
  return b;
}

// Where the counts lie: gzfy and lpfs record 1 (the month in use is the first), gxfs record 1, CHB record 1, lbfs
// records 1 and 2, HG record 1.
namespace at {
using A = AssetPeriodRecord::At;
using S = StockPeriodRecord::At;
using B = StockClassDeptRecord::At;
constexpr int MonthCount = A::FixedAssetPeriodCount;
constexpr int AssetCategories = A::AssetCategoryCount, AssetDepartments = A::AssetDepartmentCount,
              AssetCards = A::AssetRecordCount;
constexpr int StockItems = S::StockItemCount, StockLines = S::StockDocLineCount, StockMonths = S::PeriodCountOrPending;
constexpr int PayrollMonths = 6;  // PeriodCountOrPending of gxfs
constexpr int PayrollRows = 4;    // PayrollRecordCount of gxfs
// lbfs record 1 (the month in use) and record 2; HG record 1.
constexpr int Accounts = 66, VoucherLines = 68, VoucherCategories = 70, CommonSummaries = AccountingPeriodRecord::Length + 70;
constexpr int Setting = 26;  // lbfs records 3 to 7: the history settings
constexpr int Units = UnitItemRecord::At::PartyCount, Items = UnitItemRecord::At::ItemCount;
}  // namespace at

// The counts of the prepared month: four cards, two categories and two departments; three items and a
// document of two lines; two categories, two issuing and two sales departments; two payroll rows.
struct Counts {
  int cards = 5, assetCategories = 3, assetDepartments = 3;
  int items = 4, lines = 3, stockCategories = 3, issueDepartments = 3, salesDepartments = 3;
};

class DamagedSystemsTest : public AppTest {
 protected:
  // May 2008 set up, with a month of each system filled in; the program left.
  void prepare() {
    startWithMonth("2008.05");
    // Accounting: the standard chart, two vouchers of two lines, three units and items, three voucher
    // categories and common summaries.
    for (int v = 1; v <= 2; ++v) {
      voucher_store::VoucherHeader h;
      h.day = 3;
      h.month = 5;
      h.number = v;
      ASSERT_EQ(voucher_store::appendVoucher(h, {{QStringLiteral("收款"), "101", "", "", "", 10.0 * v, 0},
                                                 {QStringLiteral("收款"), "102", "", "", "", 0, 10.0 * v}}),
                2 * v - 1);
    }
    std::vector<units::UnitEntry> units;
    std::vector<units::ItemEntry> items;
    for (int k = 1; k <= 3; ++k) {
      units.push_back({QStringLiteral("100%1").arg(k), QStringLiteral("单位%1").arg(k), 0, {}, {}, {}});
      items.push_back({QStringLiteral("200%1").arg(k), QStringLiteral("项目%1").arg(k), 0, 0, QStringLiteral("501")});
    }
    units::writeUnits(units);
    units::writeItems(items);
    for (const char* name : {"收", "付", "转"}) category_panel::addCategory(QString::fromUtf8(name));
    category_panel::storeCategories();
    for (const char* text : {"提现", "报销", "购料"}) category_panel::addSummary(QString::fromUtf8(text));
    category_panel::storeSummaries();

    const int started = QDate(1899, 12, 30).daysTo(QDate(2007, 1, 1));
    for (int k = 1; k <= 4; ++k)
      updateRecord<AssetCardRecord>(GZC_FILE, k, [&](AssetCardRecord& r) {
        r.AssetCode = QStringLiteral("A%1").arg(k);
        r.AssetName = QStringLiteral("设备%1").arg(k);
        r.AssetUnit = QStringLiteral("台");
        r.AssetQuantity = 1;
        r.BuildDate = r.StartDate = started;
        r.OriginalValue = 1000 * k;
        r.DepreciationMethod = 1;
        r.LifeYears = 5;
        r.ResidualRate = 0.05;
        r.AssetCategory = 1 + k % 2;
        r.AssetDepartment = 1 + k / 3;
        r.AssetStatus = 1;
        if (k <= 2) {
          r.CategoryListNo = r.DepartmentListNo = k;
          r.CategoryListName = QStringLiteral("类%1").arg(k);
          r.DepartmentListName = QStringLiteral("部%1").arg(k);
        }
      });
    updateRecord<AssetPeriodRecord>(GZFY_FILE, 1, [](AssetPeriodRecord& r) {
      r.AssetRecordCount = 5;
      r.AssetCategoryCount = r.AssetDepartmentCount = 3;
    });

    for (int k = 1; k <= 2; ++k)
      updateRecord<StockClassDeptRecord>(CHB_FILE, k, [k](StockClassDeptRecord& r) {
        r.StockCategoryNo = r.IssueDeptNo = r.SalesDeptNo = k;
        r.StockCategoryName = k == 1 ? QStringLiteral("原料") : QStringLiteral("辅料");
        r.StockCategoryFirstCode = stock::storedCode(QString::number(100 * k));
        r.StockCategoryLastCode = stock::storedCode(QString::number(100 * k + 99));
        r.IssueDeptName = QStringLiteral("车间%1").arg(k);
        r.SalesDeptName = QStringLiteral("门市%1").arg(k);
        if (k == 1) r.StockCategoryCount = r.IssueDeptCount = r.SalesDeptCount = 3;
      });
    const char* codes[] = {"101", "102", "201"};
    for (int k = 1; k <= 3; ++k)
      updateRecord<StockItemRecord>(CHM_FILE, k, [&](StockItemRecord& r) {
        r.StockCode = stock::storedCode(QString::fromLatin1(codes[k - 1]));
        r.StockName = QStringLiteral("材料%1").arg(k);
        r.StockUnit = QStringLiteral("个");
        r.PlanPrice = 10;
        r.OpeningQty = 10;
        r.OpeningAmount = 100;
        r.CountedQty = NoCountSentinel;
        r.StockOrderLink = k;
      });
    for (int k = 1; k <= 2; ++k)
      updateRecord<StockDocLineRecord>(CHD_FILE, k, [&](StockDocLineRecord& r) {
        r.DocType = 1;
        r.DocMonth = 5;
        r.DocDay = 3;
        r.DocNumber = QStringLiteral("R1");
        r.StockCode = stock::storedCode(QString::fromLatin1(codes[2 * (k - 1)]));
        r.UnitPrice = 10;
        r.Quantity = 5;
        r.LineRecordNo = k;
      });
    updateRecord<StockPeriodRecord>(LPFS_FILE, 1, [](StockPeriodRecord& r) {
      r.StockItemCount = 4;
      r.StockDocLineCount = 3;
    });
    updateRecord<StockPeriodRecord>(LPFS_FILE, 2, [](StockPeriodRecord& r) { r.PeriodCountOrPending = -1; });

    for (int k = 1; k <= 2; ++k)
      updateRecord<PayrollRecord>(GX_FILE, k, [k](PayrollRecord& r) {
        r.RowCode = QStringLiteral("0%1").arg(k);
        r.RowName = k == 1 ? QStringLiteral("办公室") : QStringLiteral("后勤");
      });
    updateRecord<PayrollPeriodRecord>(GXFS_FILE, 1, [](PayrollPeriodRecord& r) { r.PayrollRecordCount = 3; });
    closeAndCleanUp();
    prepared_ = snapshot();
  }

  Files snapshot() const {
    Files out;
    for (const QString& name : dataFiles()) out[name] = dataFile(name);
    return out;
  }
  void restore(const Files& saved) {
    files().closeAll();
    QDir folder(dataFolder());
    for (const QString& name : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) folder.rmdir(name);
    for (const QString& name : dataFiles()) fs::deleteFile(dataFilePath(name));
    for (auto it = saved.begin(); it != saved.end(); ++it) put(it.key(), it.value());
  }
  void put(const QString& name, const QByteArray& bytes) {
    QFile f(dataFilePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  }
  void patch(const QString& name, int offset, int value) {
    QByteArray b = dataFile(name);
    b.replace(offset, 2, int16(value));
    put(name, b);
  }
  void folderInPlaceOf(const QString& name) {
    fs::deleteFile(dataFilePath(name));
    ASSERT_TRUE(QDir(dataFolder()).mkdir(name));
  }

  // The prepared folder with one damage done to it, as it then is.
  Files damage(const std::function<void()>& doDamage) {
    restore(prepared_);
    doDamage();
    return snapshot();
  }
  // A new run logged in through the login window (no password): what the main window's load said.
  QString logIn(const AnsweringDialogs& answers) {
    newRun();
    drive::click(vorn1().an1);
    return answers.asked.join(' ');
  }

  // The main window's load as a new run makes it, without the window; a load refused by a file that cannot
  // be opened stops there, as the window's does.
  void start() {
    newRun();
    try {
      loadMainState();
    } catch (const FileError&) {
    }
    takeFileLines();
  }

  Files prepared_;
};

// The texts of the window's visible labels and text boxes that speak of the files.
QStringList fileMessagesOn(QWidget* w) {
  static const QRegularExpression aboutFiles(QStringLiteral("文件不能|记录数|已损坏"));
  QStringList out;
  for (QWidget* c : w->findChildren<QWidget*>()) {
    if (!c->isVisible()) continue;
    QString text;
    if (auto* l = qobject_cast<QLabel*>(c)) text = l->text();
    if (auto* e = qobject_cast<QLineEdit*>(c)) text = e->text();
    if (text.contains(aboutFiles)) out << text;
  }
  return out;
}

// A message names the file it speaks of.
bool namesAFile(const QString& message) {
  static const QRegularExpression file(
      QStringLiteral("(lbfs|gzfy|lpfs|gxfs|(ZH|PZ|CB|HG|GZC|CHM|CHD|CHB|GX|BHD|BHM|GZCB)\\d+\\.\\d+)"));
  return message.contains(file);
}

// Leaves the module window that shows by its exits ("退 出"), as many as it takes to reach the main window.
void leaveToMainWindow() {
  for (int step = 0; step < 6 && visibleWindow() && visibleWindow() != &vorn2(); ++step) {
    QWidget* exit = nullptr;
    for (QWidget* c : visibleWindow()->findChildren<QWidget*>()) {
      if (!c->isVisible()) continue;
      QString text;
      if (auto* b = qobject_cast<QAbstractButton*>(c)) text = b->text();
      if (auto* l = qobject_cast<QLabel*>(c)) text = l->text();
      if (text.remove(QLatin1Char(' ')) == QStringLiteral("退出")) {
        exit = c;
        break;
      }
    }
    if (!exit) break;
    drive::click(exit);
  }
}

// The menu commands of the three systems, the administrator password first and the month close last; each
// command's window is left again by its exits, a period picker by its first month.
const char* const AssetCommands[] = {"cd513", "cd511", "cd512", "cd52",  "cd53",  "CD541", "CD542",
                                     "cd543", "cd544", "cd551", "CD552", "cd553", "cd514", "cd515"};
const char* const StockCommands[] = {"cd614", "cd611", "CD612", "cd613",  "cd62",  "cd631", "cd632",
                                     "cd641", "cd642", "cd643", "cd643a", "cd647", "cd647a", "cd644",
                                     "cd645", "cd648", "cd646", "cd617",  "cd615", "cd616"};
const char* const PayrollCommands[] = {"cd71",  "cd721", "cd722", "cd731", "cd732", "cd741",
                                       "cd742", "cd743", "cd734", "cd735", "cd733"};

// Runs every command of the three systems through the main window's menus, as a user would; every line about
// the files that a window shows names its file.
void runEveryCommand() {
  auto runAll = [](auto& commands) {
    for (const char* name : commands) {
      SCOPED_TRACE(name);
      drive::trigger(&vorn2(), QString::fromLatin1(name));
      if (QStringList{"cd513", "cd614", "cd71"}.contains(QString::fromLatin1(name))) {
        // The administrator password (blank in a new system) given.
        if (auto* w = visibleWindow(); w && w != &vorn2()) {
          if (auto* box = w->findChild<QLineEdit*>(QStringLiteral("wb29")); box && box->isVisible()) {
            drive::setText(box, QString());
            drive::enter(box);
          }
        }
      }
      if (vorn2().Li2->isVisible() && vorn2().Li2->count() > 0) drive::pickRow(vorn2().Li2, 0);
      for (const QString& m : fileMessagesOn(visibleWindow())) EXPECT_TRUE(namesAFile(m)) << m.toStdString();
      if (name == std::string("cd62")) {
        // The catalogue printed too.
        auto* print = visibleWindow()->findChild<QAbstractButton*>(QStringLiteral("dy1"));
        if (print && print->isVisible()) drive::click(print);
      }
      leaveToMainWindow();
      EXPECT_EQ(visibleWindow(), &vorn2());
    }
  };
  runAll(AssetCommands);
  runAll(StockCommands);
  runAll(PayrollCommands);
}

// Every window of the three systems opens on a damaged folder and runs its commands: a count that disagrees
// with its file is taken from the file and said once at the start naming the file; a period list whose month
// cannot be opened shuts its system, says so naming the list and leaves its files as they were; no file is
// lost or padded and no month 0.0 is made.
TEST_F(DamagedSystemsTest, EveryWindowRunsOnADamagedFolder) {
  prepare();
  const struct Case {
    const char* name;
    std::function<void()> damage;
    const char* said;        // the file the start names, "" when it says nothing
    QStringList unchanged;   // files that keep their bytes through the run
    Counts counts = {};      // the counts the month opens with
  } cases[] = {
      {"card count 0", [this] { patch("gzfy", at::AssetCards, 0); }, "GZC2008.5", {}},
      // A count within its file stands: the cards past it are not read.
      {"card count 1", [this] { patch("gzfy", at::AssetCards, 1); }, "", {}, Counts{1}},
      {"card count -1", [this] { patch("gzfy", at::AssetCards, -1); }, "GZC2008.5", {}},
      {"card count 32767", [this] { patch("gzfy", at::AssetCards, 32767); }, "GZC2008.5", {}},
      {"asset category count 0", [this] { patch("gzfy", at::AssetCategories, 0); }, "GZC2008.5", {}},
      {"asset category count 1802", [this] { patch("gzfy", at::AssetCategories, 1802); }, "GZC2008.5", {}},
      {"asset department count 2000", [this] { patch("gzfy", at::AssetDepartments, 2000); }, "GZC2008.5", {}},
      {"gzfy missing", [] { fs::deleteFile(dataFilePath("gzfy")); }, "GZC2008.5", {}},
      {"gzfy cut inside its record", [this] { put("gzfy", dataFile("gzfy").left(60)); }, "GZC2008.5", {}},
      {"asset month count -1", [this] { patch("gzfy", at::MonthCount, -1); }, "gzfy", {"gzfy", "GZC2008.5"}},
      {"asset month count past the list", [this] { patch("gzfy", at::MonthCount, 2); }, "gzfy",
       {"gzfy", "GZC2008.5"}},
      {"asset month without a month", [this] { patch("gzfy", at::A::PeriodMonth, 0); }, "gzfy",
       {"gzfy", "GZC2008.5"}},
      {"item count -1", [this] { patch("lpfs", at::StockItems, -1); }, "CHM2008.5", {}},
      {"item count 0", [this] { patch("lpfs", at::StockItems, 0); }, "CHM2008.5", {}},
      {"line count 0", [this] { patch("lpfs", at::StockLines, 0); }, "CHD2008.5", {}},
      {"lpfs missing", [] { fs::deleteFile(dataFilePath("lpfs")); }, "CHM2008.5", {}},
      {"stock month count -1", [this] { patch("lpfs", at::StockMonths, -1); }, "lpfs",
       {"lpfs", "CHM2008.5", "CHD2008.5", "CHB2008.5"}},
      {"stock month count -32768", [this] { patch("lpfs", at::StockMonths, -32768); }, "lpfs",
       {"lpfs", "CHM2008.5", "CHD2008.5", "CHB2008.5"}},
      {"stock category count 0", [this] { patch("CHB2008.5", at::B::StockCategoryCount, 0); }, "CHB2008.5", {}},
      {"stock category count 2000", [this] { patch("CHB2008.5", at::B::StockCategoryCount, 2000); },
       "CHB2008.5", {}},
      {"stock category count 32767", [this] { patch("CHB2008.5", at::B::StockCategoryCount, 32767); },
       "CHB2008.5", {}},
      {"issue department count -1", [this] { patch("CHB2008.5", at::B::IssueDeptCount, -1); }, "CHB2008.5", {}},
      {"sales department count 0", [this] { patch("CHB2008.5", at::B::SalesDeptCount, 0); }, "CHB2008.5", {}},
      {"payroll month count -1", [this] { patch("gxfs", at::PayrollMonths, -1); }, "gxfs",
       {"gxfs", "GX2008.5"}},
      {"HG a folder", [this] { folderInPlaceOf("HG2008.5"); }, "HG2008.5",
       {"gzfy", "GZC2008.5", "lpfs", "CHM2008.5", "CHD2008.5", "CHB2008.5", "gxfs", "GX2008.5"}},
      {"gzfy a folder", [this] { folderInPlaceOf("gzfy"); }, "gzfy",
       {"GZC2008.5", "lpfs", "CHM2008.5", "CHD2008.5", "CHB2008.5", "gxfs", "GX2008.5"}},
      {"a category list longer than the work tables", [this] {
         // 1900 category entries, as a damaged card file may hold them with a count that agrees.
         QByteArray gzc = dataFile("GZC2008.5");
         gzc.resize(1900 * AssetCardRecord::Length, '\0');
         for (int k = 3; k <= 1900; ++k) {
           const int at = (k - 1) * AssetCardRecord::Length;
           codec::setInt(gzc, at + AssetCardRecord::At::CategoryListNo, int16_t(1 + k % 99));
           codec::setText(gzc, at + AssetCardRecord::At::CategoryListName, 20, QStringLiteral("类%1").arg(k));
         }
         put("GZC2008.5", gzc);
         patch("gzfy", at::AssetCategories, 1901);
       }, "", {}, Counts{5, 1901}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Files damaged = damage(c.damage);
    AnsweringDialogs answers(dialogs.get());
    const QString said = logIn(answers);
    if (*c.said) {
      EXPECT_TRUE(said.contains(QString::fromLatin1(c.said))) << said.toStdString();
    } else {
      EXPECT_EQ(said, QString());
    }
    const Globals& g = G();
    const Counts& real = c.counts;
    if (g.FixedAssetPeriodIndex >= 1) {
      EXPECT_EQ(g.AssetRecordCount, real.cards);
      EXPECT_EQ(g.AssetCategoryCount, real.assetCategories);
      EXPECT_EQ(g.AssetDepartmentCount, real.assetDepartments);
    }
    if (g.InventoryPeriodIndex >= 1) {
      EXPECT_EQ(g.StockItemCount, real.items);
      EXPECT_EQ(g.StockDocLineCount, real.lines);
      EXPECT_EQ(g.StockCategoryCount, real.stockCategories);
      EXPECT_EQ(g.IssueDepartmentCount, real.issueDepartments);
      EXPECT_EQ(g.SalesDepartmentCount, real.salesDepartments);
    }
    runEveryCommand();
    drive::trigger(&vorn2(), QStringLiteral("cd80"));
    EXPECT_TRUE(drive::noWindowShown());

    const Files now = snapshot();
    for (auto it = damaged.begin(); it != damaged.end(); ++it) {
      EXPECT_TRUE(now.contains(it.key())) << it.key().toStdString() << " lost";
      EXPECT_LE(now.value(it.key()).size(), it.value().size() + 65536) << it.key().toStdString() << " padded";
    }
    for (const QString& name : now.keys()) EXPECT_FALSE(name.endsWith(QLatin1String("0.0"))) << name.toStdString();
    for (const QString& name : c.unchanged)
      EXPECT_TRUE(now.value(name) == damaged.value(name)) << name.toStdString() << " changed";
  }
}

// Counts past the last records of their files are taken from the files and said: the voucher categories and
// common summaries of lbfs at 200, the payroll rows at 32767. The windows list what the files hold, and lbfs
// and GX keep their sizes through the windows that store the lists, the payroll structure, the calculation and
// the payroll close.
TEST_F(DamagedSystemsTest, CountsPastTheirFilesNeverPadThem) {
  prepare();
  const struct Case {
    const char* name;
    const char* list;  // the file holding the damaged count
    int offset, value;
    const char* file;  // the file the count counts, which keeps its size
    std::function<void()> commands;
  } cases[] = {
      {"voucher category count 200", "lbfs", at::VoucherCategories, 200, "lbfs", [] {
         drive::trigger(&vorn2(), QStringLiteral("cd261"));
         EXPECT_EQ(vorn6().bk1->count(), 3);
         leaveToMainWindow();
       }},
      {"common summary count 200", "lbfs", at::CommonSummaries, 200, "lbfs", [] {
         drive::trigger(&vorn2(), QStringLiteral("cd262"));
         EXPECT_EQ(vorn6().bk1->count(), 3);
         leaveToMainWindow();
       }},
      {"payroll row count 32767", "gxfs", at::PayrollRows, 32767, "GX2008.5", [] {
         EXPECT_EQ(G().PayrollRecordCount, 3);
         EXPECT_EQ(payroll::addRow(QStringLiteral("03"), QStringLiteral("财务")), payroll::StructureOutcome::Done);
         runEveryCommand();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Files damaged = damage([&] { patch(c.list, c.offset, c.value); });
    AnsweringDialogs answers(dialogs.get());
    const QString said = logIn(answers);
    EXPECT_TRUE(said.contains(QStringLiteral("记录数与文件不符：%1").arg(QString::fromLatin1(c.file)))) << said.toStdString();
    c.commands();
    drive::trigger(&vorn2(), QStringLiteral("cd80"));
    EXPECT_TRUE(drive::noWindowShown());
    EXPECT_EQ(dataFile(QString::fromLatin1(c.file)).size(), damaged.value(QString::fromLatin1(c.file)).size());
  }
}

// Types a new card into command 52 in its Enter order, picking the first entry of each list that opens,
// and saves it.
void saveCard(const QString& code) {
  FixedAssetWindow& w = vorn11();
  auto field = [](QLineEdit* box, const QString& text) {
    drive::setText(box, text);
    drive::enter(box);
  };
  auto pickOpenList = [&w] {
    for (QListWidget* list : {w.Li2, w.Li3, w.Li4, w.Li5})
      if (list->isVisible()) return drive::pickRow(list, 0);
  };
  field(w.Tx1, code);
  field(w.Tx2, QStringLiteral("新设备"));
  field(w.Tx4, QStringLiteral("型号"));
  pickOpenList();  // category
  field(w.Tx6, QStringLiteral("台"));
  field(w.Tx7, QStringLiteral("1"));
  field(w.Tx8, QStringLiteral("2008-1-2"));
  field(w.Tx9, QStringLiteral("2008-05-10"));
  field(w.Tx10, QStringLiteral("1000"));
  pickOpenList();  // method
  field(w.Tx12, QStringLiteral("5"));
  field(w.Tx13, QStringLiteral("0.05"));
  pickOpenList();  // department
  pickOpenList();  // status
  field(w.Tx16, QStringLiteral("备注"));
  drive::click(w.an1);
}

// A save after a count taken from its file (0 over entries, negative, past the file) appends its entry after the
// last one: every record before it keeps its bytes, and the file grows by that entry only. A save after a count
// within its file writes at the count.
TEST_F(DamagedSystemsTest, ASaveAppendsAtTheCountAsTheFileTakesIt) {
  prepare();
  using B = StockClassDeptRecord::At;
  // One addition to each list, and where its entry goes.
  struct Save {
    std::function<void()> save;
    const char* file;   // the file the entry goes to
    int length, kept;   // its record length; the records that keep their bytes
    int entryAt;        // where the new entry starts in its record
    const char* entry;  // its first bytes
  };
  const Save voucher = {[] {
    voucher_store::VoucherHeader h;
    h.day = 9;
    h.month = 5;
    h.number = 3;
    voucher_store::appendVoucher(h, {{QStringLiteral("收款"), "101", "", "", "", 5, 0},
                                     {QStringLiteral("收款"), "102", "", "", "", 0, 5}});
  }, "PZ2008.5", VoucherLineRecord::Length, 4, VoucherLineRecord::At::AccountCode, "101 "};
  const Save account = {[] {
    EXPECT_EQ(chart::addAccount(QStringLiteral("999"), QStringLiteral("新账户")), chart::AddResult::Created);
  }, "ZH2008.5", AccountRecord::Length, 43, AccountRecord::At::AccountCode, "999 "};
  const Save unit = {[] {
    std::vector<units::UnitEntry> list = units::readUnits();
    list.push_back({QStringLiteral("9999"), QStringLiteral("新单位"), 0, {}, {}, {}});
    units::writeUnits(list);
  }, "HG2008.5", UnitItemRecord::Length, 3, UnitItemRecord::At::PartyCode, "9999"};
  const Save item = {[] {
    std::vector<units::ItemEntry> list = units::readItems();
    list.push_back({QStringLiteral("9999"), QStringLiteral("新项目"), 0, 0, QStringLiteral("501")});
    units::writeItems(list);
  }, "HG2008.5", UnitItemRecord::Length, 3, UnitItemRecord::At::ItemCode, "9999"};
  const Save voucherCategory = {[] {
    category_panel::loadCategories();
    EXPECT_EQ(category_panel::addCategory(QStringLiteral("Z")), category_panel::AddOutcome::Added);
    category_panel::storeCategories();
  }, "lbfs", AccountingPeriodRecord::Length, 3, 0, "Z  "};
  const Save summary = {[] {
    category_panel::loadSummaries();
    EXPECT_EQ(category_panel::addSummary(QStringLiteral("ZZ")), category_panel::AddOutcome::Added);
    category_panel::storeSummaries();
  }, "lbfs", AccountingPeriodRecord::Length, 4, 34, "ZZ  "};
  const Save card = {[] {
    G().FixedAssetAdminUnlocked = -1;
    drive::trigger(&vorn2(), QStringLiteral("cd52"));
    saveCard(QStringLiteral("Z9"));
  }, "GZC2008.5", AssetCardRecord::Length, 4, AssetCardRecord::At::AssetCode, "Z9  "};
  auto entryList = [](EntryListKind kind, int at) -> Save {
    return {[kind] {
      EntryList list = readEntryList(kind);
      insertEntry(list, 9, QStringLiteral("新类"));
      storeEntryList(kind, list);
    }, "GZC2008.5", AssetCardRecord::Length, 2, at, "\x09\x00"};
  };
  const Save assetCategory = entryList(EntryListKind::Categories, AssetCardRecord::At::CategoryListNo);
  const Save assetDepartment = entryList(EntryListKind::Departments, AssetCardRecord::At::DepartmentListNo);
  const Save stockItem = {[] {
    stock::Catalogue c = stock::Catalogue::load();
    c.addItem({QStringLiteral("301"), QStringLiteral("新材料"), {}, QStringLiteral("个"), 1});
  }, "CHM2008.5", StockItemRecord::Length, 3, StockItemRecord::At::StockCode, "     301"};
  const Save documentLine = {[] {
    stock::DocHeader h;
    h.Type = 6;
    h.Month = 5;
    h.Day = 9;
    h.Number = stock::storedDocNumber(QStringLiteral("L1"));
    stock::DocLine l;
    l.Code = stock::storedCode(QStringLiteral("102"));
    l.Qty = 1;
    stock::saveNewDocument(h, {l});
  }, "CHD2008.5", StockDocLineRecord::Length, 2, StockDocLineRecord::At::DocNumber, "L1    "};
  const Save stockCategory = {[] {
    stock::CategoryTable t = stock::loadCategories();
    stock::addCategory(t, {3, QStringLiteral("成品"), stock::storedCode("300"), stock::storedCode("399"), {}});
  }, "CHB2008.5", StockClassDeptRecord::Length, 2, B::StockCategoryNo, "\x03\x00"};
  auto department = [](stock::Department kind, int at) -> Save {
    return {[kind] {
      stock::DepartmentTable t = stock::loadDepartments(kind);
      stock::addDepartment(kind, t, {3, QStringLiteral("仓库"), 0, 0, 0, 0, {}});
    }, "CHB2008.5", StockClassDeptRecord::Length, 2, at, "\x03\x00"};
  };
  const Save issueDepartment = department(stock::Department::Issue, B::IssueDeptNo);
  const Save salesDepartment = department(stock::Department::Sales, B::SalesDeptNo);
  const Save payrollRow = {[] {
    EXPECT_EQ(payroll::addRow(QStringLiteral("03"), QStringLiteral("财务")), payroll::StructureOutcome::Done);
  }, "GX2008.5", PayrollRecord::Length, 2, PayrollRecord::At::RowCode, "03    "};

  const struct Case {
    const char* name;
    const char* list;  // the file holding the damaged count
    int offset, value;
    const Save& save;
  } cases[] = {
      {"card count 0", "gzfy", at::AssetCards, 0, card},
      {"card count -1", "gzfy", at::AssetCards, -1, card},
      {"asset category count 0", "gzfy", at::AssetCategories, 0, assetCategory},
      {"item count -1", "lpfs", at::StockItems, -1, stockItem},
      {"item count 0", "lpfs", at::StockItems, 0, stockItem},
      {"line count 0", "lpfs", at::StockLines, 0, documentLine},
      {"stock category count 0", "CHB2008.5", B::StockCategoryCount, 0, stockCategory},
      {"stock category count 2000", "CHB2008.5", B::StockCategoryCount, 2000, stockCategory},
      {"issue department count -1", "CHB2008.5", B::IssueDeptCount, -1, issueDepartment},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Save& s = c.save;
    const QByteArray before = damage([&] { patch(c.list, c.offset, c.value); }).value(s.file);
    AnsweringDialogs answers(dialogs.get());
    EXPECT_EQ(logIn(answers).count(QStringLiteral("记录数与文件不符")), 1) << "said once";
    s.save();
    QByteArray after = dataFile(s.file);
    const qsizetype kept = qsizetype(s.kept) * s.length;
    // A file that keeps the count in its first records (CHB, HG, lbfs): the save stores the count there.
    if (s.file == QLatin1String(c.list)) after.replace(c.offset, 2, before.mid(c.offset, 2));
    EXPECT_TRUE(after.left(kept) == before.left(kept)) << "an earlier entry was overwritten";
    const QByteArray entry(s.entry);
    EXPECT_EQ(after.mid(kept + s.entryAt, entry.size()), entry);
    EXPECT_LE(after.size(), std::max(before.size(), kept + 2 * s.length)) << "the file was padded";
    leaveToMainWindow();
    drive::trigger(&vorn2(), QStringLiteral("cd80"));
  }

  // A count within its file stands, whatever lies at and past it (the leftovers of deletions, or an entry
  // whose count a kill did not store): nothing is said, and the next addition writes its entry at the count,
  // over what the record held. Every list.
  const struct Leftover {
    const char* name;
    const char* list;  // the file holding the count
    int offset, value;
    const Save& save;
  } leftovers[] = {
      {"voucher line count 2", "lbfs", at::VoucherLines, 2, voucher},
      {"account count 2", "lbfs", at::Accounts, 2, account},
      {"unit count 1", "HG2008.5", at::Units, 1, unit},
      {"expense item count 2", "HG2008.5", at::Items, 2, item},
      {"voucher category count 1", "lbfs", at::VoucherCategories, 1, voucherCategory},
      {"common summary count 2", "lbfs", at::CommonSummaries, 2, summary},
      {"card count 1", "gzfy", at::AssetCards, 1, card},
      {"card count 2", "gzfy", at::AssetCards, 2, card},
      {"asset category count 1", "gzfy", at::AssetCategories, 1, assetCategory},
      {"asset department count 2", "gzfy", at::AssetDepartments, 2, assetDepartment},
      {"stock item count 2", "lpfs", at::StockItems, 2, stockItem},
      {"document line count 2", "lpfs", at::StockLines, 2, documentLine},
      {"stock category count 1", "CHB2008.5", B::StockCategoryCount, 1, stockCategory},
      {"issue department count 2", "CHB2008.5", B::IssueDeptCount, 2, issueDepartment},
      {"sales department count 1", "CHB2008.5", B::SalesDeptCount, 1, salesDepartment},
      {"payroll row count 2", "gxfs", at::PayrollRows, 2, payrollRow},
  };
  for (const Leftover& c : leftovers) {
    SCOPED_TRACE(c.name);
    const Save& s = c.save;
    const QByteArray before = damage([&] { patch(c.list, c.offset, c.value); }).value(s.file);
    AnsweringDialogs answers(dialogs.get());
    EXPECT_EQ(logIn(answers), QString()) << "nothing said";
    s.save();
    QByteArray after = dataFile(s.file);
    // The common summaries count from record 2: their count 2 is the first record of the list.
    const qsizetype kept = qsizetype(c.value - 1) * s.length;
    if (s.file == QLatin1String(c.list)) after.replace(c.offset, 2, before.mid(c.offset, 2));
    EXPECT_TRUE(after.left(kept) == before.left(kept)) << "an entry below the count was changed";
    const QByteArray entry(s.entry);
    EXPECT_EQ(after.mid(kept + s.entryAt, entry.size()), entry) << "the entry is not at the count";
    EXPECT_EQ(after.size(), before.size());
    leaveToMainWindow();
    drive::trigger(&vorn2(), QStringLiteral("cd80"));
  }
}

// A history setting the history window cannot have stored (below 1: only damage puts it there, also bytes appended
// to lbfs) deletes no month: every file keeps its bytes, the start says it once naming lbfs, and the setting is
// taken as the most the window stores, as the history window and the period pickers then show; the default (0)
// and the most the window stores delete nothing of this month either and say nothing.
TEST_F(DamagedSystemsTest, ADamagedHistorySettingDeletesNoMonth) {
  prepare();
  const QString said = QStringLiteral("历史记录年数已损坏：lbfs，已按32767年处理。");
  // lbfs record k (3: viewing years, 4 to 7: the retention years of the four systems) holding `value`.
  auto setting = [this](int k, int value) {
    QByteArray b = dataFile("lbfs");
    if (b.size() < k * AccountingPeriodRecord::Length) b.resize(k * AccountingPeriodRecord::Length, '\0');
    b.replace((k - 1) * AccountingPeriodRecord::Length + at::Setting, 2, int16(value));
    put("lbfs", b);
  };
  struct Case {
    QString name;
    std::function<void()> damage;
    std::vector<int> years;  // in memory: viewing, then the retention years of the four systems
    bool damaged;
  };
  std::vector<Case> cases;
  const std::vector<int> defaults = {10, 10, 5, 5, 5};
  for (int k = 3; k <= 7; ++k)
    for (int value : {-1, -32768, 0, 32767}) {
      std::vector<int> years = defaults;
      years[size_t(k - 3)] = value == 0 ? defaults[size_t(k - 3)] : 32767;
      cases.push_back({QStringLiteral("record %1 holding %2").arg(k).arg(value), [=] { setting(k, value); }, years,
                       value < 0});
    }
  cases.push_back({QStringLiteral("250 bytes appended"), [this] { put("lbfs", dataFile("lbfs") + QByteArray(250, '\xA5')); },
                   {}, true});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    const Files damaged = damage(c.damage);
    AnsweringDialogs answers(dialogs.get());
    const QString start = logIn(answers);
    EXPECT_EQ(start.count(said), c.damaged ? 1 : 0) << start.toStdString();
    if (!c.years.empty()) {
      EXPECT_EQ(start, c.damaged ? said : QString()) << "nothing else said";
    }
    EXPECT_TRUE(snapshot() == damaged) << "a file was changed or deleted";

    const Globals& g = G();
    const std::vector<int> inMemory = {g.ViewYears, g.AccountingRetentionYears, g.FixedAssetRetentionYears,
                                       g.InventoryRetentionYears, g.PayrollRetentionYears};
    if (!c.years.empty()) {
      EXPECT_EQ(inMemory, c.years);
    }
    for (int years : inMemory) EXPECT_GE(years, 1);
    drive::trigger(&vorn2(), QStringLiteral("cd156"));
    MainWindow& m = vorn2();
    const QLineEdit* boxes[] = {m.Li3, m.li11, m.li12, m.li13, m.li14};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(boxes[i]->text(), QString::number(inMemory[i])) << i;
    drive::click(m.an5);
    for (int picker : {46, 553, 617, 734}) EXPECT_EQ(pickerRows(picker).size(), 1u) << picker;
    drive::trigger(&vorn2(), QStringLiteral("cd80"));
  }
}

// The exit deletes a month file or period list only when this run opened it and found it empty; a month left
// through the period picker the same: a count alone, or a month never opened, deletes nothing.
TEST_F(DamagedSystemsTest, OnlyWhatTheRunOpenedAndFoundEmptyIsDeleted) {
  prepare();
  const struct Case {
    const char* name;
    std::function<void()> damage;
  } cases[] = {
      {"HG a folder", [this] { folderInPlaceOf("HG2008.5"); }},
      {"gzfy a folder", [this] { folderInPlaceOf("gzfy"); }},
      {"asset month count -1", [this] { patch("gzfy", at::MonthCount, -1); }},
      {"stock month count -1", [this] { patch("lpfs", at::StockMonths, -1); }},
      {"payroll month count -1", [this] { patch("gxfs", at::PayrollMonths, -1); }},
      {"card and list counts 1", [this] {
         patch("gzfy", at::AssetCards, 1);
         patch("gzfy", at::AssetCategories, 1);
         patch("gzfy", at::AssetDepartments, 1);
       }},
      {"stock counts 1", [this] {
         patch("lpfs", at::StockItems, 1);
         patch("lpfs", at::StockLines, 1);
         for (int offset : {at::B::StockCategoryCount, at::B::IssueDeptCount, at::B::SalesDeptCount})
           patch("CHB2008.5", offset, 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Files damaged = damage(c.damage);
    start();
    closeAndCleanUp();
    EXPECT_EQ(dataFiles(), damaged.keys());
    EXPECT_TRUE(snapshot() == damaged);
  }

  // Counts of 1 that the files contradict: the month left through the picker keeps its files.
  restore(prepared_);
  start();
  Globals& g = G();
  g.StockItemCount = g.StockDocLineCount = g.StockCategoryCount = g.IssueDepartmentCount = g.SalesDepartmentCount = 1;
  switchInventoryMonth(1);
  closeAndCleanUp();
  EXPECT_TRUE(snapshot() == prepared_);
}

}  // namespace
