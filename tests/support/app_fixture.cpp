#include "support/app_fixture.h"

#include <QDir>
#include <QFile>

#include "app/login_window.h"
#include "app/main_window.h"
#include "app/months.h"
#include "common/numbers.h"
#include "common/window.h"
#include "platform/write_journal.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/paths.h"
#include "support/recorded_print.h"
#include "support/window_driver.h"

void AppTest::SetUp() {
  oldCwd_ = QDir::currentPath();
  dir_ = std::make_unique<QTemporaryDir>();
  ASSERT_TRUE(dir_->isValid());
  QDir::setCurrent(dir_->path());
  files().closeAll();
  resetGlobals();
  WriteJournal::forgetRun();
  windows::resetAll();
  startupTrace() = StartupTrace{};
  dialogs = std::make_unique<ScriptedDialogs>();
  useRecordingPrinter();
}

void AppTest::TearDown() {
  dialogs->verifyDone();
  expectRecordingsInsideThePrintableArea();
  windows::resetAll();
  files().closeAll();
  dialogs.reset();
  useRealPrinter();
  QDir::setCurrent(oldCwd_);
  dir_.reset();
}

AccountRecord AppTest::account(const QString& code) {
  for (int k = 1; k < G().AccountCount; ++k) {
    auto r = readRecord<AccountRecord>(ZH_FILE, k);
    if (Trim(r.AccountCode) == code) return r;
  }
  ADD_FAILURE() << "no account " << code.toStdString();
  return {};
}

QByteArray AppTest::dataFile(const QString& name) const {
  QFile f(dataFilePath(name));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

bool AppTest::dataFileExists(const QString& name) const { return QFile::exists(dataFilePath(name)); }

QStringList AppTest::dataFiles() const {
  QStringList l = QDir(dataFolder()).entryList(QDir::Files, QDir::Name);
  l.removeAll(WriteJournal::tokenFileName());
  return l;
}

void AppTest::newRun() {
  files().closeAll();
  windows::resetAll();
  resetGlobals();
  WriteJournal::forgetRun();
  startupTrace() = StartupTrace{};
}

void AppTest::logIn() {
  newRun();
  drive::click(vorn1().an1);
}

void AppTest::startWithMonth(const QString& answer) {
  logIn();
  dialogs->expectInput(QStringLiteral("输入电子账务启用年月"), answer);
  drive::trigger(&vorn2(), QStringLiteral("cd152"));
}
