#pragma once
// Voucher categories, common summaries and the help text.
#include <QPushButton>

#include "common/window.h"

class CategoryWindow : public Window {
  Q_OBJECT
 public:
  CategoryWindow();
  void Form_Activate() override;
  QPushButton* exitButton;
};

CategoryWindow& vorn6();
