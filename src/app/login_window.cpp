#include "app/login_window.h"

LoginWindow::LoginWindow() : Window(QStringLiteral("vorn1")) {
  setWindowTitle(QStringLiteral("事业单位财务管理系统"));
}

void LoginWindow::Form_Load() {}

LoginWindow& vorn1() { return windowInstance<LoginWindow>(); }
