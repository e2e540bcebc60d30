#include "accounts/chart_window.h"

#include "app/main_window.h"
#include "common/events.h"
#include "common/geometry.h"

ChartWindow::ChartWindow() : Window(QStringLiteral("vorn3")) {
  setWindowTitle(QStringLiteral("会计账务管理"));
  resize(twipsToPixels(9000), twipsToPixels(6000));
  exitButton = new QPushButton(QStringLiteral("退  出"), this);
  exitButton->setObjectName("exitButton");
  placeTwips(exitButton, 600, 1400, 1500, 450);
  ev::onClick(exitButton, [this] {
    hideWindow(*this);
    returnToMainWindow();
  });
}

void ChartWindow::Form_Activate() {}

ChartWindow& vorn3() { return windowInstance<ChartWindow>(); }
