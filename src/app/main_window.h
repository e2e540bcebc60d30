#pragma once
// The main window: the menus of the four systems with their guards, the message and notice boxes,
// and the frames of its own (passwords, unit name, history settings, period pickers).
#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <vector>
#include <QLineEdit>
#include <QMenuBar>
#include <functional>
#include <map>

#include "common/window.h"

class MainWindow : public Window {
  Q_OBJECT
 public:
  MainWindow();
  void Form_Load() override;
  // Lines about the files go into the message box bq4.
  void showFileMessage(const QString& text) override;

  // Menu commands that act in the main window itself.
  void cd152_Click();  // 起用年月
  void cd80_Click();   // 退出

  // Runs the menu command of control `name` (as a click on its menu item does).
  void runCommand(const QString& name);

  // The password frame: login and close passwords, and the gate of the close, its reversal and the audit.
  void an3_Click();
  void ww1_KeyDown(int& keyCode, int shift);
  void an1_Click();
  void zz1();
  // The unit-name frame.
  void bq3_KeyDown(int& keyCode, int shift);
  // The history frame.
  void an4_Click();
  void an5_Click();
  // The period picker.
  void Li2_Click();
  void an2_Click();

  QMenuBar* menuBar;
  QFrame* Fm1;
  QLabel* Ll1;
  QLabel* bb1;
  QLineEdit* ww1;
  QPushButton* an3;
  QPushButton* an1;
  QFrame* bq1;
  QLabel* bq2;
  QLineEdit* bq3;
  QFrame* fm3;
  QLineEdit* li11;
  QLineEdit* li12;
  QLineEdit* li13;
  QLineEdit* li14;
  QLineEdit* Li3;
  QPushButton* an4;
  QPushButton* an5;
  QFrame* fm2;
  QLabel* La2;
  QLabel* La3;
  QListWidget* Li2;
  QPushButton* an2;
  QLineEdit* bq4;  // messages of the main window's frames
  QLineEdit* wz1;  // notices: the reports that wait for a run, a start month refused

  // Window variables.
  int SetupState = 0;
  int PayrollListCreated = 0;
  int PickerRowCount = 0;
  QString StartMonthText;
  QString PasswordEntry;
  QString UnitNameEntry;  // the unit-name box's text without its outer blanks
  std::vector<int> PickerYears = std::vector<int>(301);
  std::vector<int> PickerMonths = std::vector<int>(301);
  std::vector<int> PickerRecords = std::vector<int>(301);

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  struct Command {
    QString caption;
    int code;                      // value stored in CommandCode, or 0 when the command stores none
    std::function<bool()> guard;   // the command acts only while it holds
    std::function<void()> action;  // what the command does after its guard (and its code) are set
  };
  void buildMenus();
  void buildFrames();
  void clearPicker();
  void fillHistoryBoxes();
  QAction* addCommand(QMenu* menu, const QString& name, const Command& c);
  void openModule(Window& target);
  void showNotice(const QString& text);
  // The main window's own frames.
  void showPasswordFrame(const QString& title, const QString& prompt);
  void showUnitNameFrame();
  void showHistoryFrame();
  void showPeriodPicker();

  std::map<QString, Command> commands_;
};

MainWindow& vorn2();
// Every exit of a module window comes back here.
