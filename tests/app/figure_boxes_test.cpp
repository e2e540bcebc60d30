// Every box of the four systems that takes a figure, typed into key by key as a user types, then left with Enter
// and the window's save: the figure stored is the one typed, read as the user reads it (separators, full-width
// figures), kept as its field keeps it (a whole figure a half to the even one), or else the one stored before with
// the box's notice on the window naming what the field keeps. Never 0, 1 or a default in place of what was typed.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <cmath>
#include <functional>

#include "accounts/chart_window.h"
#include "app/main_window.h"
#include "assets/asset_window.h"
#include "common/amount_text.h"
#include "common/numbers.h"
#include "inventory/inventory_window.h"
#include "inventory/stock_codes.h"
#include "payroll/payroll_window.h"
#include "statements/balance_sheet_window.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/record_types.h"
#include "support/app_fixture.h"
#include "support/card_dates.h"
#include "support/screen_checks.h"
#include "support/window_driver.h"
#include "vouchers/voucher_window.h"

namespace {

// A box, what its notice names, and how its window stores it.
struct FigureBox {
  const char* window;
  const char* box;
  const char* widest;  // the widest figure the field keeps, typed as the notice names it
  const char* named;   // what a notice of a figure outside the field names
  bool negative;       // takes a negative
  bool whole;          // keeps whole figures
  const char* before;  // the figure stored before each case
  std::function<QLineEdit*()> open;  // the window opened, `before` stored from the box, which is given back
  std::function<void()> save;        // the window's save once the box is left
  std::function<double()> stored;
};

class FigureBoxesTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    startWithMonth(QStringLiteral("2008.05"));
    Globals& g = G();
    g.FixedAssetAdminUnlocked = g.InventoryAdminUnlocked = g.PayrollAdminUnlocked = -1;
    putStockItem();
    putAssetCard();
    putPayrollRows();
  }

  static void run(const char* command) {
    if (visibleWindow() != &vorn2()) showOnly(vorn2());
    drive::trigger(&vorn2(), QString::fromLatin1(command));
  }
  static void typeIn(QLineEdit* box, const QString& text) {
    drive::setText(box, text);
    drive::enter(box);
  }
  static void typeIn(QLineEdit* box, const char* text) { typeIn(box, QString::fromUtf8(text)); }

  // Item 1001 of the catalogue.
  static void putStockItem() {
    StockItemRecord r;
    r.StockCode = stock::storedCode(QStringLiteral("1001"));
    r.StockName = QStringLiteral("物品");
    r.StockUnit = QStringLiteral("个");
    r.StockSpec = QStringLiteral("M6");
    r.StockOrderLink = 1;
    writeRecord(CHM_FILE, 1, r);
    G().StockItemCount = 2;
    updateRecord<StockPeriodRecord>(LPFS_FILE, 1, [](StockPeriodRecord& p) { p.StockItemCount = 2; });
  }
  // Card A of 1000, five years, straight line, in use from April 2008.
  static void putAssetCard() {
    updateRecord<AssetCardRecord>(GZC_FILE, 1, [](AssetCardRecord& r) {
      r.AssetCode = QStringLiteral("A");
      r.AssetName = QStringLiteral("设备");
      r.AssetUnit = QStringLiteral("台");
      r.AssetQuantity = 1;
      r.StartDate = dateOf(2008, 4, 15);
      r.OriginalValue = 1000;
      r.LifeYears = 5;
      r.DepreciationMethod = 1;
      r.AssetStatus = 1;
    });
    Globals& g = G();
    g.AssetRecordCount = 2;
    g.AssetCategoryCount = g.AssetDepartmentCount = 1;
    updateRecord<AssetPeriodRecord>(GZFY_FILE, g.FixedAssetPeriodIndex, [](AssetPeriodRecord& r) {
      r.AssetRecordCount = 2;
      r.AssetCategoryCount = r.AssetDepartmentCount = 1;
    });
  }
  // Department 01 with employee 010101 (GX record 2), and the default definition stored.
  static void putPayrollRows() {
    for (const auto& [code, name] : {std::pair{"01", "办公室"}, std::pair{"0101", "甲"}}) {
      run("cd721");
      PayrollWindow& w = vorn7();
      typeIn(w.wb2, code);
      drive::setText(w.wb1, QString::fromUtf8(name));
      drive::click(w.an1);
    }
    drive::click(vorn7().an3);
    run("cd722");
    drive::click(vorn7().an5);
  }
  static PayrollRecord gx(int k) { return readRecord<PayrollRecord>(GX_FILE, k); }

  // The chart's first account offered for its balances, picked.
  static QString pickAccount() {
    run("cd13");
    drive::pickRow(vorn3().Li1, 0);
    return drive::rowText(vorn3().Li1, 0).section(QLatin1Char(' '), 0, 0);
  }
  // A voucher of two lines: 101 debit and 102 credit, each of `amount`; the window goes on from the voucher saved last.
  static VoucherWindow& voucher(const char* amount) {
    if (visibleWindow() != &vorn4()) run("cd21");
    VoucherWindow& w = vorn4();
    const auto here = [](const QString& text) {
      drive::type(QApplication::focusWidget(), text);
      drive::enter(QApplication::focusWidget());
    };
    here(QStringLiteral("9"));
    drive::enter(QApplication::focusWidget());
    for (const char* account : {"101", "102"}) {
      here(QStringLiteral("摘要"));
      here(QString::fromLatin1(account));
      if (QLatin1String(account) == QLatin1String("102")) drive::enter(QApplication::focusWidget());
      here(QString::fromLatin1(amount));
    }
    return w;
  }
  // The voucher saved, its other side typed to balance the line the box changed.
  static void saveVoucher(QLineEdit* other, double amount) {
    typeIn(other, generalNumber(amount));
    drive::click(vorn4().an1);
  }
  static VoucherLineRecord lastVoucherLine(int fromEnd) {
    return readRecord<VoucherLineRecord>(PZ_FILE, G().VoucherLineCount - fromEnd);
  }
  // A purchase receipt of item 1001 with `before` in the cell of `column` and the others left blank (no goods the fee
  // would add to), the focus back in that cell.
  QLineEdit* receipt(int column, const char* before) {
    run("cd631");
    InventoryWindow& w = vorn14();
    drive::click(w.ww1);
    drive::pickRow(w.Li2, 0);
    typeIn(w.wh3, "5");
    typeIn(w.wh4, QStringLiteral("R%1").arg(++documents_));
    typeIn(w.wh5, QStringLiteral("张三"));
    typeIn(w.codeCells[1], "1001");
    for (int c = InventoryWindow::Quantity; c <= InventoryWindow::Tax; ++c)
      typeIn(w.cells[size_t(c)][1], c == column ? before : "");
    return w.cells[size_t(column)][1];
  }
  static StockDocLineRecord lastDocumentLine() {
    return readRecord<StockDocLineRecord>(CHD_FILE, G().StockDocLineCount - 1);
  }
  // The card, opened from the card list.
  static FixedAssetWindow& card() {
    run("cd53");
    drive::click(vorn11().wg[1]);
    return vorn11();
  }
  // A save that asks first, answered Yes.
  void saveAsked(const char* question, QAbstractButton* save) {
    dialogs->expectAsk(QString::fromUtf8(question), Answer::Yes);
    drive::click(save);
  }
  static QLineEdit* history(QLineEdit* box, const char* before) {
    run("cd156");
    typeIn(box, before);
    return box;
  }

  int documents_ = 0;
};

TEST_F(FigureBoxesTest, EveryFigureBoxStoresTheFigureTypedOrRefusesItWithItsNotice) {
  QString code;
  int record = 0;
  const auto account = [&](QLineEdit* ChartWindow::*box, const char* before) {
    return [&code, &record, box, before] {
      code = pickAccount();
      for (int k = 1; k < G().AccountCount; ++k)
        if (readRecord<AccountRecord>(ZH_FILE, k).AccountCode.trimmed() == code) record = k;
      QLineEdit* b = vorn3().*box;
      typeIn(b, before);
      return b;
    };
  };
  const auto saveChart = [] { drive::click(vorn3().an1); };
  const auto accountAmount = [&](double AccountRecord::*field) {
    return [&record, field] { return readRecord<AccountRecord>(ZH_FILE, record).*field; };
  };
  PayrollWindow& payroll = vorn7();
  const auto payrollCell = [&](auto row, int k, const char* before) {
    return [&payroll, row, k, before] {
      run("cd722");
      QLineEdit* box = (payroll.*row)[size_t(k)];
      typeIn(box, before);
      return box;
    };
  };
  const auto leaveDefinition = [&payroll] { drive::click(payroll.an5); };
  const auto receiptCell = [this](const char* box, const char* widest, const char* named, bool negative, int column,
                                  double StockDocLineRecord::*field) {
    return FigureBox{"vorn14", box, widest, named, negative, false, "7", [this, column] { return receipt(column, "7"); },
                     [] { drive::click(vorn14().ah1); }, [field] { return lastDocumentLine().*field; }};
  };
  const auto definitionCell = [](int cell) {
    return [cell] { return readRecord<PayrollRecord>(GX_FILE, cell).CellValue; };
  };

  const std::vector<FigureBox> boxes = {
      // The history settings: whole years, 1 at the least, as many as their 16-bit field holds.
      {"vorn2", "li11", "32,767", "取1至32,767", false, true, "5",
       [&] { return history(vorn2().li11, "5"); }, [&] { saveAsked("再次确认！！是否保存修改？", vorn2().an4); },
       [] { return double(readRecord<AccountingPeriodRecord>(LBFS_FILE, 4).SettingValue); }},
      {"vorn2", "Li3", "32,767", "取1至32,767", false, true, "5",
       [&] { return history(vorn2().Li3, "5"); }, [&] { saveAsked("再次确认！！是否保存修改？", vorn2().an4); },
       [] { return double(readRecord<AccountingPeriodRecord>(LBFS_FILE, 3).SettingValue); }},
      // An account's opening balance on its side, its year's sums with their sign; a unit's balance.
      {"vorn3", "wb3", "99,999,999,999.99", "取0至99,999,999,999.99", false, false, "7",
       account(&ChartWindow::wb3, "7"), saveChart, accountAmount(&AccountRecord::OpeningDebit)},
      {"vorn3", "wb4", "99,999,999,999.99", "取0至99,999,999,999.99", false, false, "7",
       account(&ChartWindow::wb4, "7"), saveChart, accountAmount(&AccountRecord::OpeningCredit)},
      {"vorn3", "wb5", "99,999,999,999.99", "最大99,999,999,999.99", true, false, "7",
       account(&ChartWindow::wb5, "7"), saveChart, accountAmount(&AccountRecord::CumulativeDebit)},
      {"vorn3", "wb6", "99,999,999,999.99", "最大99,999,999,999.99", true, false, "7",
       account(&ChartWindow::wb6, "7"), saveChart, accountAmount(&AccountRecord::CumulativeCredit)},
      {"vorn3", "we3(1)", "99,999,999,999.99", "最大99,999,999,999.99", true, false, "7",
       [] {
         run("cd142");
         typeIn(vorn3().we1[1], "1");
         typeIn(vorn3().we3[1], "7");
         return vorn3().we3[1];
       },
       [] { drive::click(vorn3().an5); }, [] { return readRecord<UnitItemRecord>(HG_FILE, 1).PartyOpeningBalance; }},
      // A voucher line's debit and credit.
      {"vorn4", "wb6(1)", "999,999,999.99", "最大999,999,999.99", true, false, "7",
       [] { return voucher("7").wb6[1]; }, [] { saveVoucher(vorn4().wb7[2], vorn4().LineDebit[1]); },
       [] { return lastVoucherLine(2).Debit; }},
      {"vorn4", "wb7(2)", "999,999,999.99", "最大999,999,999.99", true, false, "7",
       [] { return voucher("7").wb7[2]; }, [] { saveVoucher(vorn4().wb6[1], vorn4().LineCredit[2]); },
       [] { return lastVoucherLine(1).Credit; }},
      // The asset card's quantity as typed, its value to the cent, its whole years and its rate below 1.
      {"vorn11", "Tx7", "99,999,999", "最大99,999,999", true, false, "7",
       [] { typeIn(card().Tx7, "7"); return vorn11().Tx7; }, [&] { saveAsked("是否保存修改？", vorn11().an1); },
       [] { return readRecord<AssetCardRecord>(GZC_FILE, 1).AssetQuantity; }},
      {"vorn11", "Tx10", "999,999,999,999.99", "最大999,999,999,999.99", true, false, "7",
       [] { typeIn(card().Tx10, "7"); return vorn11().Tx10; }, [&] { saveAsked("是否保存修改？", vorn11().an1); },
       [] { return readRecord<AssetCardRecord>(GZC_FILE, 1).OriginalValue; }},
      {"vorn11", "Tx12", "180", "取1至180", false, true, "7",
       [] { typeIn(card().Tx12, "7"); return vorn11().Tx12; }, [&] { saveAsked("是否保存修改？", vorn11().an1); },
       [] { return double(readRecord<AssetCardRecord>(GZC_FILE, 1).LifeYears); }},
      {"vorn11", "Tx13", "0.99999999999999", "取0至1（不含1）", false, false, "0.05",
       [] { typeIn(card().Tx13, "0.05"); return vorn11().Tx13; }, [&] { saveAsked("是否保存修改？", vorn11().an1); },
       [] { return readRecord<AssetCardRecord>(GZC_FILE, 1).ResidualRate; }},
      // The catalogue's plan price; a purchase receipt's quantity and price as typed, its fee and tax to the cent.
      {"vorn14", "Tx5", "99,999,999.99", "取0至99,999,999.99", false, false, "7",
       [] {
         run("cd62");
         drive::click(vorn14().mb[1]);
         typeIn(vorn14().Tx5, "7");
         return vorn14().Tx5;
       },
       [&] { saveAsked("是否保存修改？", vorn14().an1); },
       [] { return readRecord<StockItemRecord>(CHM_FILE, 1).PlanPrice; }},
      receiptCell("wa6(1)", "99,999,999.999", "最大99,999,999.999", true, InventoryWindow::Quantity, &StockDocLineRecord::Quantity),
      receiptCell("wa7(1)", "99,999,999.99", "取0至99,999,999.99", false, InventoryWindow::Price, &StockDocLineRecord::UnitPrice),
      receiptCell("wa9(1)", "999,999,999.99", "最大999,999,999.99", true, InventoryWindow::Other,
                  &StockDocLineRecord::OtherAmount),
      receiptCell("wa2(1)", "999,999,999.99", "最大999,999,999.99", true, InventoryWindow::Tax,
                  &StockDocLineRecord::TaxOrDifference),
      // The payroll definition: an item's base to the cent, its days as typed, its coefficient above 0 up to 3; a
      // deduction's rate up to 0.2; the first tax band's rate up to 0.3 and its width in whole yuan.
      {"vorn7", "db1", "99,999,999.99", "最大99,999,999.99", true, false, "7", payrollCell(&PayrollWindow::db, 1, "7"),
       leaveDefinition, definitionCell(1)},
      {"vorn7", "dc1", "99,999,999.9999999", "最大99,999,999.9999999", true, false, "7",
       payrollCell(&PayrollWindow::dc, 1, "7"), leaveDefinition, definitionCell(16)},
      {"vorn7", "dd1", "3", "取0至3（不含0）", false, false, "2", payrollCell(&PayrollWindow::dd, 1, "2"), leaveDefinition,
       definitionCell(31)},
      {"vorn7", "wk1", "0.2", "取0至0.2", false, false, "0.1",
       [&payroll] {
         run("cd722");
         typeIn(payroll.ka[7], QStringLiteral("工会费"));
         for (int round = 0; round < 2; ++round) {
           QTest::mouseClick(payroll.kb[7], Qt::LeftButton);
           drive::pickRow(payroll.Li2, 0);
           if (round == 0) typeIn(payroll.wk1, "0.1");
         }
         return payroll.wk1;
       },
       leaveDefinition, definitionCell(57)},
      {"vorn7", "ke1", "0.3", "取0至0.3", false, false, "0.1", payrollCell(&PayrollWindow::ke, 1, "0.1"), leaveDefinition,
       definitionCell(61)},
      {"vorn7", "kf1", "99,999,999", "取0至99,999,999", false, true, "7", payrollCell(&PayrollWindow::kf, 1, "7"),
       leaveDefinition, definitionCell(71)},
      // Personal data: the employee's age in whole years, the base amount of an item without a common one.
      {"vorn7", "df2", "9,999", "取0至9,999", false, true, "7",
       [&payroll] {
         run("cd731");
         drive::pickRow(payroll.Li5, 0);
         typeIn(payroll.df2, "7");
         return payroll.df2;
       },
       [&payroll] { drive::click(payroll.an6); }, [] { return double(gx(2).Age); }},
      {"vorn7", "db2", "99,999,999.99", "最大99,999,999.99", true, false, "7",
       [&payroll] {
         run("cd731");
         drive::pickRow(payroll.Li5, 0);
         typeIn(payroll.db[2], "7");
         return payroll.db[2];
       },
       [&payroll] { drive::click(payroll.an6); }, [] { return gx(2).IncomeItem[2].Base; }},
      // The balance sheet's opening amounts, in the 13 places it prints.
      {"vorn12", "wb3(2)", "9,999,999,999.99", "最大9,999,999,999.99", true, false, "7",
       [] {
         run("cd361");
         typeIn(vorn12().wb[3][2], "7");
         return vorn12().wb[3][2];
       },
       [] { drive::click(vorn12().an1); },
       [] { return readRecord<StatementLineRecord>(CB_FILE, 2).LeftOpening; }},
  };

  for (const FigureBox& row : boxes) {
    SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(row.window), QLatin1String(row.box)).toStdString());
    const double widest = readTypedFigure(QString::fromUtf8(row.widest)).value;
    const double before = readTypedFigure(QString::fromUtf8(row.before)).value;
    const char* const cases[] = {"12", "1,234.56", "１２", "abc", row.widest, "-12", "36.5", "12,34"};
    for (size_t i = 0; i < std::size(cases); ++i) {
      const char* typed = cases[i];
      SCOPED_TRACE(typed);
      QLineEdit* box = row.open();
      ASSERT_NE(box, nullptr);
      auto* window = qobject_cast<Window*>(box->window());
      ASSERT_TRUE(window->isVisible());
      window->clearNote();
      const TypedFigure read = readTypedFigure(QString::fromUtf8(typed));
      const double kept = row.whole ? std::nearbyint(read.value) : read.value;
      const bool keeps = read.fault == TypedFigure::None && std::fabs(kept) <= widest && (row.negative || kept >= 0);
      const double expected = keeps ? kept : before;
      drive::setText(box, QString::fromUtf8(typed));
      drive::enter(box);
      if (box->isVisible()) {
        EXPECT_DOUBLE_EQ(readTypedFigure(box->text()).value, expected) << "shown after Enter";
      }
      const QString notice = screen::noticeOf(window);
      if (keeps) {
        EXPECT_EQ(notice.trimmed(), QString()) << notice.toStdString();
      } else {
        EXPECT_TRUE(notice.startsWith(QStringLiteral("此栏")) && notice.endsWith(QStringLiteral("未取")))
            << notice.toStdString();
        if (read.fault == TypedFigure::None) {
          EXPECT_TRUE(notice.contains(QString::fromUtf8(row.named))) << notice.toStdString();
        }
        QString why;
        EXPECT_TRUE(screen::fitsWhole(screen::noticeLabel(window), notice, &why)) << why.toStdString();
        screen::savePicture(window, QStringLiteral("figure-refused-%1-%2-%3")
                                        .arg(QLatin1String(row.window), QLatin1String(row.box))
                                        .arg(i));
      }
      row.save();
      EXPECT_DOUBLE_EQ(row.stored(), expected);
    }
  }
}

// The boxes of whole figures a window checks itself (a month, a day, a number): what the user typed is taken as the
// user reads it and shown as kept, or refused with the box's notice, the figure taken before standing.
TEST_F(FigureBoxesTest, EveryWholeFigureBoxTakesTheFigureTypedOrRefusesIt) {
  const struct {
    const char* name;
    std::function<QLineEdit*()> open;
    const char* typed;  // full-width, as an input method types it
    int kept;
    std::function<int()> taken;
  } rows[] = {
      {"vorn4 bq3", [] { run("cd21"); return vorn4().bq3; }, "４", 4, [] { return vorn4().EntryMonth; }},
      {"vorn4 wb1", [] { run("cd21"); return vorn4().wb1; }, "１２", 12, [] { return vorn4().EntryDay; }},
      {"vorn4 wb3", [] {
         run("cd21");
         typeIn(vorn4().wb1, "12");
         return vorn4().wb3;
       }, "１２", 12, [] { return vorn4().EntryNumber; }},
      {"vorn4 wb43", [] { run("cd21"); return vorn4().wb43; }, "１２", 12, [] { return vorn4().EntryAttachments; }},
      {"vorn14 wh10", [this] { receipt(InventoryWindow::Quantity, "1"); return vorn14().wh10; }, "５", 5,
       [] { return vorn14().Document.Month; }},
      {"vorn14 wh3", [this] { receipt(InventoryWindow::Quantity, "1"); return vorn14().wh3; }, "１２", 12,
       [] { return vorn14().Document.Day; }},
      {"vorn14 Te1", [] { run("cd611"); return vorn14().Te1; }, "１２", 12, [] { return vorn14().EnteredNumber; }},
      {"vorn11 Te1", [] { run("cd511"); return vorn11().Te1; }, "１２", 12, [] { return vorn11().state.TypedEntryNumber; }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    QLineEdit* box = row.open();
    auto* window = qobject_cast<Window*>(box->window());
    ASSERT_TRUE(box->isVisible());
    window->clearNote();
    drive::setText(box, QString::fromUtf8(row.typed));
    drive::focus(window->findChild<QAbstractButton*>());
    EXPECT_EQ(row.taken(), row.kept);
    EXPECT_EQ(box->text(), QString::number(row.kept)) << "shown as kept";
    EXPECT_EQ(screen::noticeOf(window).trimmed(), QString());
    for (const char* refused : {"1a", "1,2"}) {
      SCOPED_TRACE(refused);
      window->clearNote();
      drive::setText(box, QString::fromLatin1(refused));
      drive::focus(window->findChild<QAbstractButton*>());
      EXPECT_EQ(row.taken(), row.kept);
      EXPECT_EQ(box->text(), QString::number(row.kept));
      EXPECT_TRUE(screen::noticeOf(window).startsWith(QStringLiteral("此栏"))) << screen::noticeOf(window).toStdString();
    }
  }
}

}  // namespace
