#pragma once
// Generated data folders at the largest sizes the system allows, for the benchmarks. Header only:
// every benchmark source is its own program.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <unistd.h>
#include <vector>

#include "app/login_window.h"
#include "app/main_window.h"
#include "common/window.h"
#include "platform/dialogs.h"
#include "platform/file_system.h"
#include "platform/print_device.h"
#include "store/account_record.h"
#include "store/accounting_period_record.h"
#include "store/counts.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/paths.h"
#include "store/accounting_month.h"
#include "store/voucher_line_record.h"

namespace bench {

// Every question answered Yes (Ok where only Ok, or Ok and Cancel, is offered), every input box with `typed`.
class YesToAll : public DialogHandler {
 public:
  QString typed;
  Answer ask(const QString&, const QString&, Buttons buttons, Answer) override {
    return buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
  }
  QString inputBox(const QString&, const QString&, const QString&) override { return typed; }
};

// Installs YesToAll for the rest of the process, its input boxes answered with `typed` (a start month).
inline void answerYesToAll(const QString& typed) {
  static YesToAll answers;
  answers.typed = typed;
  setDialogHandler(&answers);
}

// The events login leaves while the user first looks at the main window, done: for a step that sets up a
// month without going through login.
inline void idleAfterLogin() { QApplication::processEvents(); }

// A new run of the program in the current directory, logged in, the main window drawn as the user sees it
// before giving a command.
inline void startProgram() {
  files().closeAll();
  windows::resetAll();
  resetGlobals();
  vorn1().an1_Click();
  QApplication::processEvents();
}

// The main window's menu command `action`, and the events that follow it (layout and painting).
inline void trigger(const char* action) {
  vorn2().findChild<QAction*>(QString::fromLatin1(action))->trigger();
  QApplication::processEvents();
}

// A window of the day before a close, as the user meets it: opened from the main window's menu command `action`
// and left by its exit (`leave`), with the events both leave.
template <class Leave>
void visit(const char* action, Leave&& leave) {
  trigger(action);
  leave();
  QApplication::processEvents();
}

// A temporary current directory holding a data folder, left and removed at the end.
class DataFolder {
 public:
  DataFolder() : dir_(std::make_unique<QTemporaryDir>()), old_(QDir::currentPath()) {
    files().closeAll();  // the open-file table now outlives a folder kept in a static
    QDir::setCurrent(dir_->path());
    FileSystemObject::CreateFolder(dataFolder());
  }
  ~DataFolder() {
    files().closeAll();
    QDir::setCurrent(old_);
  }
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;

 private:
  std::unique_ptr<QTemporaryDir> dir_;
  QString old_;
};

// The files of the current data folder kept whole in memory, and put back as they were taken: a benchmark that
// changes the folder starts afresh.
class SavedFiles {
 public:
  void take() {
    for (const QString& name : QDir(dataFolder()).entryList(QDir::Files)) {
      QFile f(dataFilePath(name));
      f.open(QIODevice::ReadOnly);
      files_.insert(name, f.readAll());
    }
  }
  // Files added since are removed.
  void putBack() const {
    for (const QString& name : QDir(dataFolder()).entryList(QDir::Files))
      if (!files_.contains(name)) QFile::remove(dataFilePath(name));
    for (auto it = files_.cbegin(); it != files_.cend(); ++it) {
      QFile f(dataFilePath(it.key()));
      f.open(QIODevice::WriteOnly | QIODevice::Truncate);
      f.write(it.value());
    }
  }
  const QByteArray& of(const QString& name) const { return files_.find(name).value(); }

 private:
  QMap<QString, QByteArray> files_;
};

// The memory the files are read into once: mapped before the time starts (mapFilesBuffer) and kept, so that the
// floor of a command is the reading and writing and not the first touch of fresh memory, which is the program's
// cost.
inline QByteArray& filesBuffer() {
  static QByteArray buffer;
  return buffer;
}
// Makes the buffer as large as the largest of the files `names` and touches every page of it.
inline void mapFilesBuffer(const QStringList& names) {
  qint64 largest = 0;
  for (const QString& name : names) largest = std::max(largest, QFileInfo(dataFilePath(name)).size());
  QByteArray& b = filesBuffer();
  if (b.size() < largest) b.resize(qsizetype(largest));
  b.fill('\0');
}
// Reads the data folder's file `name` whole into the buffer; the bytes read.
inline QByteArray readIntoBuffer(QFile& f) {
  const qint64 size = f.size();
  QByteArray& b = filesBuffer();
  if (b.size() < size) b.resize(qsizetype(size));
  const qint64 n = f.read(b.data(), size);
  return QByteArray::fromRawData(b.constData(), qsizetype(std::max<qint64>(n, 0)));
}

// Reads the data folder's files `names` once, each in one transfer, and with `write` writes them back once and
// flushes them to the disk.
inline void filesOnce(const QStringList& names, bool write = false) {
  for (const QString& name : names) {
    QFile f(dataFilePath(name));
    f.open(write ? QIODevice::ReadWrite : QIODevice::ReadOnly);
    const QByteArray bytes = readIntoBuffer(f);
    if (!write) continue;
    f.seek(0);
    f.write(bytes);
    f.flush();
    ::fsync(f.handle());
  }
}
// Milliseconds of filesOnce: the median of a few runs on the folder as it stands.
inline double filesOnceOf(const QStringList& names, bool write = false) {
  std::vector<double> runs;
  mapFilesBuffer(names);
  for (int i = 0; i < 5; ++i) {
    const auto start = std::chrono::steady_clock::now();
    filesOnce(names, write);
    runs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(runs.begin(), runs.end());
  return runs[runs.size() / 2];
}

// The period list of a folder set up with the month in use as its start month, as set-up and login
// leave it (blank passwords, the month's counts), so that the main window's load finds it sound.
// Fields another writer put in record 1 stay.
inline void writePeriodList() {
  const Globals& g = G();
  if (!files().isOpen(LBFS_FILE)) files().open(LBFS_FILE, dataFilePath("lbfs"), AccountingPeriodRecord::Length);
  updateRecord<AccountingPeriodRecord>(LBFS_FILE, 1, [&](AccountingPeriodRecord& r) {
    r.PeriodYear = g.CurrentYear;
    r.PeriodMonth = g.CurrentMonth;
    if (r.SettingValue == 0) r.SettingValue = 1;
    r.Password = QStringLiteral("      ");
    r.PeriodAccountCount = g.AccountCount;
    r.PeriodVoucherCount = g.VoucherLineCount;
  });
  updateRecord<AccountingPeriodRecord>(LBFS_FILE, 2, [](AccountingPeriodRecord& r) { r.Password = QStringLiteral("      "); });
}

// The month in use of the folder in the current directory, the period list's first month, as login and the
// period picker leave it: its globals and its open files ZH, PZ, CB and HG. A new process of a benchmark
// starts with it; it asks no question.
inline void openMonthInUse() {
  Globals& g = G();
  files().closeAll();
  files().open(LBFS_FILE, dataFilePath("lbfs"), AccountingPeriodRecord::Length);
  openAccountingMonth(1);
  g.PeriodIndex = 1;
  g.PeriodCount = std::max(1, int(readRecord<AccountingPeriodRecord>(LBFS_FILE, 1).SettingValue));
  g.MonthsToLatest = g.PeriodCount - 1;
  g.AccountingPastView = g.MonthsToLatest > 0 ? -1 : 0;
  g.ContinuousFlag = 0;
  idleAfterLogin();
}

// Sizes of the largest accounting month: 7 level-1 accounts, each with 16 level-2 accounts, each
// with 15 level-3 accounts (1799 accounts, 1680 of them postable), and 32766 voucher lines.
struct MonthSize {
  int level1 = 7, level2 = 16, level3 = 15;
  int lines = MaxCount - 1;
};

// Opens ZH and PZ of May 2008 under their file numbers and fills them in one transfer each: a chart
// in code order with openings on the leaves, and vouchers of 2 to 6 lines numbered in entry order
// but dated across April and May, with a blank record now and then.
inline void writeLargeMonth(const MonthSize& size = {}) {
  Globals& g = G();
  g.CurrentYear = 2008;
  g.CurrentMonth = 5;
  g.ZhPath = monthFilePath("ZH", 2008, 5);
  g.PzPath = monthFilePath("PZ", 2008, 5);
  files().open(ZH_FILE, g.ZhPath, AccountRecord::Length);
  files().open(PZ_FILE, g.PzPath, VoucherLineRecord::Length);

  std::mt19937 rng(20080501);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  auto cents = [&](int hi) { return pick(1, hi) / 100.0; };

  QByteArray zh;
  QStringList leaves;
  auto add = [&](const QString& code, const QString& name, bool leaf) {
    AccountRecord r;
    r.AccountCode = code;
    r.AccountName = name;
    r.JournalFlag = " ";
    r.ManagedFlag = leaf && pick(0, 9) == 0 ? "x" : " ";
    if (leaf) {
      (pick(0, 1) ? r.OpeningDebit : r.OpeningCredit) = cents(10000000);
      leaves << code;
    }
    zh += r.encode();
  };
  for (int a = 1; a <= size.level1; ++a) {
    const QString c1 = QString::number(100 + a);
    add(c1, QStringLiteral("一级科目%1").arg(a), size.level2 == 0);
    for (int b = 1; b <= size.level2; ++b) {
      const QString c2 = c1 + QString::number(b).rightJustified(2, '0');
      add(c2, QStringLiteral("二级科目%1").arg(b), size.level3 == 0);
      for (int c = 1; c <= size.level3; ++c)
        add(c2 + QString::number(c).rightJustified(2, '0'), QStringLiteral("三级科目%1").arg(c), true);
    }
  }
  const int accounts = int(zh.size() / AccountRecord::Length);
  files().file(ZH_FILE).writeRange(1, zh);
  g.AccountCount = accounts + 1;

  QByteArray pz;
  pz.reserve(qsizetype(size.lines) * VoucherLineRecord::Length);
  int number = 0;
  for (int written = 0; written < size.lines;) {
    ++number;
    const int month = pick(0, 5) == 0 ? 4 : 5;
    const int day = pick(1, 30);
    const int count = std::min(pick(2, 6), size.lines - written);
    for (int l = 0; l < count; ++l, ++written) {
      VoucherLineRecord r;
      if (pick(0, 49) != 0) {
        r.VoucherMonth = month;
        r.VoucherDay = day;
        r.VoucherCategory = "记";
        r.VoucherNumber = number;
        r.Summary = QStringLiteral("摘要%1").arg(number);
        r.AccountCode = leaves[pick(0, int(leaves.size()) - 1)];
        (l % 2 ? r.Credit : r.Debit) = cents(1000000);
        r.Preparer = QStringLiteral("张三");
        r.Supervisor = r.Cashier = r.Auditor = QString();  // blank, as a save writes them
      } else {
        r.AccountCode = " ";  // blanked by a change or a deletion
      }
      pz += r.encode();
    }
  }
  files().file(PZ_FILE).writeRange(1, pz);
  g.VoucherLineCount = size.lines + 1;
  writePeriodList();
}

}  // namespace bench
