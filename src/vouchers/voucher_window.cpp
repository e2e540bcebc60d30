#include "vouchers/voucher_window.h"

#include "app/main_window.h"
#include "common/events.h"
#include "common/geometry.h"

VoucherWindow::VoucherWindow() : Window(QStringLiteral("vorn4")) {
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

void VoucherWindow::Form_Activate() {}

VoucherWindow& vorn4() { return windowInstance<VoucherWindow>(); }
