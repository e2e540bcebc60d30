#pragma once
// The chart of accounts window.
#include <QPushButton>

#include "common/window.h"

class ChartWindow : public Window {
  Q_OBJECT
 public:
  ChartWindow();
  void Form_Activate() override;
  QPushButton* exitButton;
};

ChartWindow& vorn3();
