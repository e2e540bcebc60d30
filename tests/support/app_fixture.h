#pragma once
// Each test runs in a fresh temporary current directory with fresh global state, fresh windows,
// all files closed, scripted dialogs and a recording printer.
#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "store/record_types.h"
#include "support/scripted_dialogs.h"

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A new run of the program in the same directory: files closed, fresh state and windows.
  void newRun();
  // A new run of the program on the folder as it is, logged in (no login password).
  void logIn();
  // A new run that logs in and sets the start month with its default data.
  void startWithMonth(const QString& answer = QStringLiteral("2008.05"));

  // The bytes of a file of the data folder ("lbfs", "ZH2008.5").
  QByteArray dataFile(const QString& name) const;
  bool dataFileExists(const QString& name) const;
  // Names of the files in the data folder, sorted, but the write journal's token file.
  QStringList dataFiles() const;
  // The record of an account of the chart in use, by its code (a failure when there is none).
  static AccountRecord account(const QString& code);

  std::unique_ptr<ScriptedDialogs> dialogs;

 private:
  std::unique_ptr<QTemporaryDir> dir_;
  QString oldCwd_;
};
