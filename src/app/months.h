#pragma once
// The main window's start-up, the setting of the start month, the purge of old months and the cleaning-up
// at exit. Plain functions over the global state and the open files, so that tests and benchmarks run them
// without windows. Each system's month opens in one place of the store: store/accounting_month.h,
// store/asset_month.h, store/inventory_month.h and store/payroll_month.h.
#include <QString>

#include "store/accounting_month.h"
#include "store/asset_month.h"
#include "store/inventory_month.h"
#include "store/payroll_month.h"
#include "store/record_lengths.h"

// Files this run created that must go again when the program ends before a start month is set.
struct StartupTrace {
  bool createdFolder = false;
  bool createdLbfs = false;
};
StartupTrace& startupTrace();

// Gives a period list without months its record 1 with the accounting month in use; returns the
// record number of the latest month. `created` tells whether record 1 was written.
int ensureFixedAssetList(bool* created = nullptr);
int ensureInventoryList(bool* created = nullptr);
int ensurePayrollList(bool* created = nullptr);

// True when the data folder's period list cannot be right: it is missing, empty, unreadable or names no
// start month while the folder holds month files, or its month in use lies past its end or holds no month.
// Set-up and start-up are then refused and nothing is written.
bool controlFileDamaged();
// Throws FileError(Damaged) naming lbfs when controlFileDamaged().
void refuseDamagedControlFile();

// The main window's load: opens lbfs and, once the start month is set, every month file of the
// latest month of every system; purges old months. Returns true when a start month is set.
// `payrollListCreated` is set when gxfs record 1 was created (the default payroll definition was written).
bool loadMainState(bool* payrollListCreated = nullptr);

// Deletes the month files of months older than the retention settings (every system).
void purgeOldMonths();
// The most years a history setting stores (its 16-bit field); it stores no fewer than 1.
constexpr int MostHistoryYears = 32767;

// The years a start month takes.
constexpr int FirstStartYear = 2005, LastStartYear = 2198;
// Reads a typed start month ("2008.05", "2008.5", "２００８．０５"): false when refused; else year and month.
bool parseStartMonth(const QString& answer, int* year, int* month);
// The notice of a refused start month, naming what the answer takes.
QString startMonthRefusal();

// Sets the start month: writes the period lists, opens and fills every start-month file.
// False (and nothing written) when a start month is already set or the answer is refused; throws
// FileError(Damaged), nothing written, when the period list is damaged.
bool setUpStartMonth(const QString& answer);

// The exit: closes every file and deletes the month files that hold nothing; before set-up also the
// files this run created and then the data folder, when it is empty.
void closeAndCleanUp();
// The exit before set-up, files closed: the files this run created go, and a write journal that holds nothing to put
// back (one that holds something waits for the start that puts it back or sets it aside), and then the data folder
// when it is empty.
void deleteFolderWithoutBooks();

// The reversal of the last accounting month close, once it is allowed: the month before becomes the
// latest month again, its vouchers' numbering taken up where they left it, and the abandoned month's files go
// (its PZ only when it holds no voucher line).
void stepBackAccountingMonth();
