#pragma once
// The login window: makes sure the data folder exists, asks the login password, opens the main window.
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

#include "common/window.h"

class LoginWindow : public Window {
  Q_OBJECT
 public:
  LoginWindow();
  void Form_Load() override;

  void an1_Click();
  void an2_Click();
  void mm3_KeyDown(int& keyCode, int shift);

  QFrame* mm1;
  QLabel* mm2;
  QLineEdit* mm3;
  QLabel* an1;
  QLabel* an2;
  QFrame* sh1;
  QFrame* Sh2;
  QLabel* bq1;
  QLabel* versionLabel;
  QLabel* mottoLabel;

  QString PasswordEntry;

 private:
  void checkAndHandOver();
};

LoginWindow& vorn1();
