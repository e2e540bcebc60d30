#include <QApplication>

#include "app/login_window.h"
#include "common/app_setup.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  setupApplication(app);
  showOnly(vorn1());
  return app.exec();
}
