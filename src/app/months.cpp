#include "app/months.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <functional>

#include "app/default_data.h"
#include "common/numbers.h"
#include "payroll/payroll_rows.h"
#include "platform/file_system.h"
#include "platform/write_journal.h"
#include "store/counts.h"
#include "store/empty_files.h"
#include "store/file_notes.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/paths.h"
#include "store/period_lists.h"
#include "store/record_types.h"
#include "store/twin_file.h"
#include "vouchers/posting_due.h"
#include "vouchers/voucher_store.h"

namespace {

const QString Blank6 = QStringLiteral("      ");

// The unit name as the screens show it: its first 16 characters, up to a never-written (NUL) rest.
QString unitNameOf(const QString& nameText) {
  QString s = nameText.left(16);
  const qsizetype nul = s.indexOf(QChar(0));
  return nul < 0 ? s : s.left(nul);
}

// A history setting as lbfs holds it: 0 gives the default. Below 0 only damage puts it there: it is taken as the
// most the history window stores, which deletes no month and lets the period pickers reach every month, and the
// start says so once, naming lbfs.
int historySetting(int stored, int fallback) {
  if (stored == 0) return fallback;
  if (stored > 0) return stored;
  noteFileLine(QStringLiteral("历史记录年数已损坏：lbfs，已按%1年处理。").arg(MostHistoryYears));
  return MostHistoryYears;
}

}  // namespace

StartupTrace& startupTrace() {
  static StartupTrace t;
  return t;
}

namespace {

// A data folder that was set up: month files of any system, or the period list of another system.
bool folderHoldsMonthFiles() {
  static const QRegularExpression monthFile(
      QRegularExpression::anchoredPattern(QStringLiteral("(ZH|PZ|CB|HG|GZC|CHM|CHD|CHB|GX)\\d+\\.\\d+")));
  const QStringList names = QDir(dataFolder()).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot);
  for (const QString& n : names)
    if (monthFile.match(n).hasMatch() || n == QLatin1String("gzfy") || n == QLatin1String("lpfs") ||
        n == QLatin1String("gxfs"))
      return true;
  return false;
}

}  // namespace

bool controlFileDamaged() {
  const QString path = dataFilePath("lbfs");
  const QFileInfo info(path);
  QByteArray all;
  bool readable = true;
  if (info.exists() || info.isSymLink()) {
    QFile f(path);
    readable = info.isFile() && f.open(QIODevice::ReadOnly);
    if (readable) all = f.readAll();
    readable = readable && f.error() == QFileDevice::NoError;
  }
  const int records = int(all.size() / reclen::LBFS);
  const int index = records >= 1 ? AccountingPeriodRecord::decode(all.left(reclen::LBFS)).SettingValue : 0;
  if (!readable || index == 0) return folderHoldsMonthFiles();
  if (index < 0 || index > records) return true;
  const auto r = AccountingPeriodRecord::decode(all.mid(qsizetype(index - 1) * reclen::LBFS, reclen::LBFS));
  return r.PeriodYear <= 0 || r.PeriodMonth < 1 || r.PeriodMonth > 12;
}

void refuseDamagedControlFile() {
  if (controlFileDamaged()) throw FileError(FileError::Damaged, dataFilePath("lbfs"));
}

namespace {

// Gives a period list without months its record 1: the accounting month in use, a month count of 1
// and a blank administrator password. Returns the record number of the latest month.
template <class R>
int ensureList(int fileNo, const char* name, int length, int R::*count, QString R::*password, bool* created) {
  Globals& g = G();
  if (!files().isOpen(fileNo)) files().open(fileNo, dataFilePath(QString::fromLatin1(name)), length);
  R r = readRecord<R>(fileNo, 1);
  int latest = r.*count;
  if (created) *created = latest == 0;
  if (latest == 0) {
    latest = 1;
    r.PeriodYear = g.CurrentYear;
    r.PeriodMonth = g.CurrentMonth;
    r.*password = Blank6;
    r.*count = 1;
    writeRecord(fileNo, 1, r);
  }
  return latest;
}

}  // namespace

int ensureFixedAssetList(bool* created) {
  return G().FixedAssetPeriodCount = ensureList(GZFY_FILE, "gzfy", reclen::GZFY, &AssetPeriodRecord::FixedAssetPeriodCount,
                                                &AssetPeriodRecord::AdminPassword, created);
}

int ensureInventoryList(bool* created) {
  return G().InventoryPeriodCount = ensureList(LPFS_FILE, "lpfs", reclen::LPFS, &StockPeriodRecord::PeriodCountOrPending,
                                               &StockPeriodRecord::AdminPassword, created);
}

int ensurePayrollList(bool* created) {
  return G().PayrollPeriodCount = ensureList(GXFS_FILE, "gxfs", reclen::GXFS, &PayrollPeriodRecord::PeriodCountOrPending,
                                             &PayrollPeriodRecord::NameText, created);
}

namespace {

// Opens the month in use of fixed assets, inventory or payroll at start. A period list whose month in use
// cannot be opened (a month count outside the list, a record without a real month) leaves that system shut:
// none of its month files is opened or made, its period count stays 0 (its commands refuse), and the main
// window says once which list it is. The other systems open as usual. So also a system whose list or month the
// start would have to make while the books wait for a journal (the line of the wait is said already).
void openSystemAtStart(int& periodCount, const std::function<void()>& open) {
  try {
    open();
  } catch (const FileError& e) {
    if (e.op() != FileError::Damaged && e.op() != FileError::Stuck) throw;
    periodCount = 0;
    if (e.op() == FileError::Damaged) noteFileLine(e.message());
  }
}

}  // namespace

bool loadMainState(bool* payrollListCreated) {
  Globals& g = G();
  if (payrollListCreated) *payrollListCreated = false;
  g.ContinuousFlag = g.MonthsToLatest = 0;
  g.FixedAssetAdminUnlocked = g.InventoryAdminUnlocked = g.PayrollAdminUnlocked = 0;
  g.AccountingPastView = g.FixedAssetPastView = g.InventoryPastView = g.PayrollPastView = 0;
  g.PreprocessMode = 0;
  g.PeriodCount = 0;

  if (!FileSystemObject::FolderExists(dataFolder())) FileSystemObject::CreateFolder(dataFolder());
  refuseDamagedControlFile();
  tidyAfterStoppedCommands();  // records a change could not finish go back before any month file is read
  files().open(LBFS_FILE, dataFilePath("lbfs"), reclen::LBFS);
  const auto r1 = readRecord<AccountingPeriodRecord>(LBFS_FILE, 1);
  g.PeriodIndex = g.PeriodCount = r1.SettingValue;
  const bool setUp = r1.SettingValue != 0;
  g.UnitName = unitNameOf(r1.NameText);
  // The voucher categories (from record 1) and the common summaries (from record 2), checked against lbfs.
  const RecordFile& lbfs = files().file(LBFS_FILE);
  g.VoucherCategoryCount = checkedCount(r1.ListCount, lbfs, holdsVoucherCategory);
  g.Level1CodeLength = 3;

  auto r2 = readRecord<AccountingPeriodRecord>(LBFS_FILE, 2);
  g.CommonSummaryCount = checkedCount(r2.ListCount, lbfs, holdsCommonSummary, 2);
  if (r2.ListCount == 0 && !WriteJournal::stuck()) {
    r2.ListCount = g.CommonSummaryCount;
    writeRecord(LBFS_FILE, 2, r2);
  }

  const int defaults[5] = {10, 10, 5, 5, 5};
  int* settings[5] = {&g.ViewYears, &g.AccountingRetentionYears, &g.FixedAssetRetentionYears,
                      &g.InventoryRetentionYears, &g.PayrollRetentionYears};
  for (int i = 0; i < 5; ++i)
    *settings[i] = historySetting(readRecord<AccountingPeriodRecord>(LBFS_FILE, 3 + i).SettingValue, defaults[i]);

  // Books that wait for a journal to be put back at the next start take no change before: no posting caught up,
  // no month purged.
  const bool stuck = WriteJournal::stuck();
  if (setUp) {
    openAccountingMonth(g.PeriodIndex);
    // A posting an exit of the voucher window could not make, or a kill stopped, before anything reads the
    // accounts; the marks other months left go.
    if (!stuck) posting_due::removeOtherMonthsMarks();
    try {
      if (!stuck) posting_due::catchUp();
    } catch (const FileError& e) {
      if (e.op() == FileError::Damaged) throw;
      noteFileLine(e.saying(QStringLiteral("记账未完成")).message());
    }
    openSystemAtStart(g.FixedAssetPeriodCount, [] { openFixedAssetMonth(ensureFixedAssetList()); });
    openSystemAtStart(g.InventoryPeriodCount, [&g] {
      openInventoryMonth(ensureInventoryList());
      g.InventoryProcessingPending = readRecord<StockPeriodRecord>(LPFS_FILE, 2).PeriodCountOrPending;
    });
    openSystemAtStart(g.PayrollPeriodCount, [&g, payrollListCreated] {
      bool created = false;
      const int payrollLatest = ensurePayrollList(&created);
      g.PayrollCalcPending = readRecord<PayrollPeriodRecord>(GXFS_FILE, 2).PeriodCountOrPending;
      openPayrollMonth(payrollLatest);
      if (created && !payroll::keepRowsOfExistingMonth()) writeDefaultPayrollDefinition();
      if (payrollListCreated) *payrollListCreated = created;
    });
  }
  if (!stuck) purgeOldMonths();
  return setUp;
}

namespace {

// One file of a month that the purge deletes, and the count of the period record that it zeroes.
template <class R>
struct PurgedFile {
  const char* prefix;
  int R::*count;  // nullptr: the file has no count of its own
};

// Purges the months of one system: those lying at least 12 x `years` months before record `current`
// of its period list whose year is earlier than `year` - `years`. With 1 year or more that is never the month in
// use nor a later one, whatever the list holds; the walk stays within the list's records.
template <class R>
void purgeSystem(int listFile, int current, int year, int years, std::initializer_list<PurgedFile<R>> rules) {
  if (current <= 0 || years < 1 || !files().isOpen(listFile)) return;
  const long long last = std::min<long long>(current - 12LL * years, files().file(listFile).recordCount());
  for (long long t = 1; t <= last; ++t) {
    R r = readRecord<R>(listFile, int(t));
    if (r.PeriodYear >= year - years) continue;
    for (const PurgedFile<R>& f : rules) {
      const QString path = monthFilePath(f.prefix, r.PeriodYear, r.PeriodMonth);
      if (!FileSystemObject::FileExists(path)) continue;
      fs::deleteBookFile(path);
      if (!f.count) continue;
      r.*f.count = 0;
      writeRecord(listFile, int(t), r);
    }
  }
}

}  // namespace

void purgeOldMonths() {
  Globals& g = G();
  using A = AccountingPeriodRecord;
  using F = AssetPeriodRecord;
  using S = StockPeriodRecord;
  using P = PayrollPeriodRecord;
  purgeSystem<A>(LBFS_FILE, g.PeriodIndex, g.CurrentYear, g.AccountingRetentionYears,
                 {{"ZH", &A::PeriodAccountCount}, {"PZ", &A::PeriodVoucherCount}, {"CB", nullptr}, {"HG", nullptr}});
  purgeSystem<F>(GZFY_FILE, g.FixedAssetPeriodIndex, g.FixedAssetYear, g.FixedAssetRetentionYears,
                 {{"GZC", &F::AssetRecordCount}});
  purgeSystem<S>(LPFS_FILE, g.InventoryPeriodIndex, g.InventoryYear, g.InventoryRetentionYears,
                 {{"CHM", &S::StockItemCount}, {"CHD", &S::StockDocLineCount}, {"CHB", nullptr}});
  purgeSystem<P>(GXFS_FILE, g.PayrollPeriodIndex, g.PayrollYear, g.PayrollRetentionYears,
                 {{"GX", &P::PayrollRecordCount}});
}

bool parseStartMonth(const QString& answer, int* year, int* month) {
  // Read as the user reads it: four figures of the year, a point (or a dash) and the month's one or two figures, or
  // the six figures "200805"; full-width figures and marks are their half-width forms, blanks around count for nothing.
  QString text;
  for (QChar c : answer.trimmed()) {
    const char16_t u = c.unicode();
    text += u >= 0xFF01 && u <= 0xFF5E ? QChar(char16_t(u - 0xFEE0)) : c;
  }
  static const QRegularExpression form(QStringLiteral("^([0-9]{4})(?:[.-]([0-9]{1,2})|([0-9]{2}))$"));
  const QRegularExpressionMatch read = form.match(text);
  if (!read.hasMatch()) return false;
  const int y = read.captured(1).toInt();
  const int m = (read.hasCaptured(2) ? read.captured(2) : read.captured(3)).toInt();
  if (y < FirstStartYear || y > LastStartYear || m < 1 || m > 12) return false;
  *year = y;
  *month = m;
  return true;
}

QString startMonthRefusal() {
  return QStringLiteral("启用年月取%1.01至%2.12，如2008.05；所输入的未取").arg(FirstStartYear).arg(LastStartYear);
}

bool setUpStartMonth(const QString& answer) {
  Globals& g = G();
  refuseDamagedControlFile();
  auto r1 = readRecord<AccountingPeriodRecord>(LBFS_FILE, 1);
  if (r1.SettingValue != 0) return false;
  int year = 0, month = 0;
  if (!parseStartMonth(answer, &year, &month)) return false;

  g.CurrentYear = year;
  g.CurrentMonth = month;
  r1.PeriodYear = year;
  r1.PeriodMonth = month;
  r1.SettingValue = 1;
  g.PeriodIndex = g.PeriodCount = 1;
  writeRecord(LBFS_FILE, 1, r1);

  openFixedAssetMonth(ensureFixedAssetList());
  openInventoryMonth(ensureInventoryList());
  openAccountingMonth(1);

  writeDefaultStatementLines();
  writeDefaultChart();
  updateRecord<AccountingPeriodRecord>(LBFS_FILE, 1, [](AccountingPeriodRecord& r) { r.PeriodAccountCount = 44; });
  g.AccountCount = 44;
  g.VoucherLineCount = 1;

  bool created = false;
  openPayrollMonth(ensurePayrollList(&created));
  if (created && !payroll::keepRowsOfExistingMonth()) writeDefaultPayrollDefinition();
  return true;
}

void closeAndCleanUp() {
  Globals& g = G();
  // The files this run holds open: only these may go, and only when they hold nothing.
  std::array<QString, OpenFileTable::MaxFileNumber + 1> opened;
  for (int no = 1; no <= OpenFileTable::MaxFileNumber; ++no) opened[size_t(no)] = files().path(no);
  files().closeAll();
  if (g.CurrentYear == 0) {
    deleteFolderWithoutBooks();
    return;
  }
  // The deletions go together or not at all: where one is refused (books that wait, a full disk) every file stays
  // as it is, and the program ends all the same.
  try {
    WriteJournal journal;
    if (g.PreprocessMode == -1) fs::deleteBookFile(g.ZhPath);
    // Month files of the month in use that hold nothing: the counts point at them, the files decide. True when
    // the file was open in this run and is gone now.
    auto goneWhenEmpty = [&opened](int no, int length, bool countsSayEmpty) {
      const QString& path = opened[size_t(no)];
      if (path.isEmpty()) return false;
      if (countsSayEmpty) deleteIfEmpty(path, length);
      return !FileSystemObject::FileExists(path);
    };
    // A period list goes only while this run opened it, it names that single month and the month's files were
    // opened and are gone, so the history of earlier months and the password stay.
    auto deleteList = [&opened](int no, bool monthFilesGone, int periodCount) {
      if (monthFilesGone && periodCount == 1 && !opened[size_t(no)].isEmpty()) fs::deleteBookFile(opened[size_t(no)]);
    };
    const bool cardsGone = goneWhenEmpty(
        GZC_FILE, reclen::GZC, g.AssetCategoryCount == 1 && g.AssetDepartmentCount == 1 && g.AssetRecordCount == 1);
    deleteList(GZFY_FILE, cardsGone, g.FixedAssetPeriodCount);
    goneWhenEmpty(HG_FILE, reclen::HG, g.ManagedItemCount == 1 && g.ManagedUnitCount == 1);
    goneWhenEmpty(ZH_FILE, reclen::ZH, g.AccountCount == 1);
    goneWhenEmpty(CB_FILE, reclen::CB, g.AccountCount == 1);
    goneWhenEmpty(PZ_FILE, reclen::PZ, g.VoucherLineCount == 1);
    const bool itemsGone = goneWhenEmpty(CHM_FILE, reclen::CHM, g.StockItemCount == 1);
    const bool linesGone = goneWhenEmpty(CHD_FILE, reclen::CHD, g.StockDocLineCount == 1);
    const bool listsGone = goneWhenEmpty(
        CHB_FILE, reclen::CHB, g.StockCategoryCount == 1 && g.IssueDepartmentCount == 1 && g.SalesDepartmentCount == 1);
    deleteList(LPFS_FILE, itemsGone && linesGone && listsGone, g.InventoryPeriodCount);
    journal.keep();
  } catch (const FileError&) {
  }
}

void deleteFolderWithoutBooks() {
  // Only what this run created goes, and the folder only when it is then empty.
  if (startupTrace().createdLbfs) fs::deleteFile(dataFilePath("lbfs"));
  WriteJournal::removeIfNothingToPutBack(dataFolder());
  FileSystemObject::DeleteFolder(dataFolder());
}

void stepBackAccountingMonth() {
  Globals& g = G();
  g.PeriodIndex -= 1;
  g.PeriodCount = g.PeriodIndex;
  updateRecord<AccountingPeriodRecord>(LBFS_FILE, 1, [&](AccountingPeriodRecord& r) {
    r.SettingValue = g.PeriodIndex;
    r.ReverseBlocked = -1;
  });
  closeAccountingMonth();
  fs::deleteBookFile(g.ZhPath);
  fs::deleteBookFile(g.CbPath);
  fs::deleteBookFile(g.HgPath);
  if (g.VoucherLineCount == 1) deleteIfEmpty(g.PzPath, reclen::PZ);
  openAccountingMonth(g.PeriodIndex);
  voucher_store::resumeNumbering();
}
