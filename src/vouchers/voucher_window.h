#pragma once
// The voucher window.
#include <QPushButton>

#include "common/window.h"

class VoucherWindow : public Window {
  Q_OBJECT
 public:
  VoucherWindow();
  void Form_Activate() override;
  QPushButton* exitButton;
};

VoucherWindow& vorn4();
