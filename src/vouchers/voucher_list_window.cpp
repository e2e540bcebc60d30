#include "vouchers/voucher_list_window.h"

#include "app/main_window.h"
#include "common/events.h"
#include "common/geometry.h"

VoucherListWindow::VoucherListWindow() : Window(QStringLiteral("vorn8")) {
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

void VoucherListWindow::Form_Activate() {}

VoucherListWindow& vorn8() { return windowInstance<VoucherListWindow>(); }
