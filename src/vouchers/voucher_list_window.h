#pragma once
// The voucher list, voucher view and audit.
#include <QPushButton>

#include "common/window.h"

class VoucherListWindow : public Window {
  Q_OBJECT
 public:
  VoucherListWindow();
  void Form_Activate() override;
  QPushButton* exitButton;
};

VoucherListWindow& vorn8();
