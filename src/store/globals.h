#pragma once
// The global state of the system, with the system's names: period state of the four systems,
// record counts and paths of the month files in use, settings, passwords, flags, work tables
// and scratch variables. One instance; tests reset it.
#include <QString>
#include <QStringList>
#include <vector>

struct Globals {
  // Menu command in progress; never reset after a command ends.
  int CommandCode = 0;

  // Accounting period state.
  int CurrentYear = 0;
  int CurrentMonth = 0;
  int PeriodIndex = 0;
  int PeriodCount = 0;
  int AccountingPastView = 0;
  int PreprocessMode = 0;
  int Level1CodeLength = 3;

  // Fixed-asset period state.
  int FixedAssetYear = 0;
  int FixedAssetMonth = 0;
  int FixedAssetPeriodIndex = 0;
  int FixedAssetPeriodCount = 0;
  int FixedAssetPastView = 0;
  int FixedAssetAdminUnlocked = 0;

  // Inventory period state.
  int InventoryYear = 0;
  int InventoryMonth = 0;
  int InventoryPeriodIndex = 0;
  int InventoryPeriodCount = 0;
  int InventoryPastView = 0;
  int InventoryAdminUnlocked = 0;
  int InventoryProcessingPending = 0;

  // Payroll period state.
  int PayrollYear = 0;
  int PayrollMonth = 0;
  int PayrollPeriodIndex = 0;
  int PayrollPeriodCount = 0;
  int PayrollPastView = 0;
  int PayrollAdminUnlocked = 0;
  int PayrollCalcPending = 0;

  // Record counts of the month files in use: the next free record number of each list.
  int AccountCount = 1;
  int VoucherLineCount = 1;
  int VoucherCategoryCount = 1;
  int CommonSummaryCount = 2;
  int ManagedUnitCount = 1;
  int ManagedItemCount = 1;
  int AssetRecordCount = 1;
  int AssetCategoryCount = 1;
  int AssetDepartmentCount = 1;
  int StockItemCount = 1;
  int StockDocLineCount = 1;
  int StockCategoryCount = 1;
  int IssueDepartmentCount = 1;
  int SalesDepartmentCount = 1;
  int PayrollRecordCount = 1;

  // Paths of the month files in use.
  QString ZhPath, PzPath, CbPath, HgPath, GzcPath, ChmPath, ChdPath, ChbPath, GxPath;

  // Unit name (first 16 characters of the stored name) and the login password read at start.
  QString UnitName;
  QString LoginPassword;

  // The account last picked in the ledger chooser (also the payroll unit being printed).
  QString SelectedAccountCode;
  QString SelectedAccountName;

  // Ledgers and the stock ledger run on into the following months.
  int ContinuousFlag = 0;
  int MonthsToLatest = 0;

  // Settings (records 3 to 7 of the accounting period list), defaults when stored as 0.
  int ViewYears = 10;
  int AccountingRetentionYears = 10;
  int FixedAssetRetentionYears = 5;
  int InventoryRetentionYears = 5;
  int PayrollRetentionYears = 5;

  // Work tables that each window refills for its own use (1-based; entry 0 unused).
  std::vector<QString> CodeTable = std::vector<QString>(1801);
  std::vector<QString> NameTable = std::vector<QString>(1801);
  std::vector<double> AmountTable1 = std::vector<double>(1801);
  std::vector<double> AmountTable2 = std::vector<double>(1801);
  std::vector<double> AmountTable3 = std::vector<double>(1801);
  std::vector<double> AmountTable4 = std::vector<double>(1801);
  std::vector<double> AmountTable5 = std::vector<double>(1801);
  std::vector<double> AmountTable6 = std::vector<double>(1801);
  std::vector<QString> ListCodes = std::vector<QString>(601);
  std::vector<QString> ListNames = std::vector<QString>(601);
  std::vector<double> RowAmount1 = std::vector<double>(601);
  std::vector<double> RowAmount2 = std::vector<double>(601);
  std::vector<double> RowAmount3 = std::vector<double>(601);
  std::vector<double> RowAmount4 = std::vector<double>(601);
  std::vector<double> RowAmount5 = std::vector<double>(601);
  std::vector<double> RowAmount6 = std::vector<double>(601);
  std::vector<QString> CategoryNames = std::vector<QString>(201);
  std::vector<int> CategoryLastNumber = std::vector<int>(201);
  std::vector<QString> ManagedAccountNames = std::vector<QString>(201);
  std::vector<QString> SummaryTexts = std::vector<QString>(201);

  // Lines about the files that a command met and mended on its way, for its window to show once it ends
  // (store/file_notes.h).
  QStringList FileNotes;

  // Scratch variables shared by all windows.
  int LoopIndex = 0;
  int LoopIndex2 = 0;
  int ScratchInt1 = 0;
  int ScratchInt2 = 0;
  int ScratchFlag = 0;
  QString ScratchText;
};

Globals& G();
// Fresh state for a test: every variable back to its initial value.
void resetGlobals();
