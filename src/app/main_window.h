#pragma once
// The main window: the menus of the four systems with their guards, the message and notice boxes,
// and the frames of its own (passwords, unit name, history settings, period pickers).
#include <QAction>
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

  // Menu commands that act in the main window itself.
  void cd152_Click();  // 起用年月
  void cd80_Click();   // 退出

  // Runs the menu command of control `name` (as a click on its menu item does).
  void runCommand(const QString& name);

  QMenuBar* menuBar;
  QLineEdit* bq4;  // messages of the main window's frames
  QLineEdit* wz1;  // notices of the reports that wait for a run

  // Window variables.
  int SetupState = 0;
  int PayrollListCreated = 0;
  int PickerRowCount = 0;
  QString StartMonthText;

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
void returnToMainWindow();
