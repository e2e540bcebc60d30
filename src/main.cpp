#include <QApplication>

#include "app/login_window.h"
#include "common/app_setup.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  setupApplication(app);
  showOnly(vorn1());
  const int rc = app.exec();
  windows::resetAll();  // the windows go before the application object
  return rc;
}
