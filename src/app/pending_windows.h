#pragma once
// Module windows whose systems are not built yet: each exists with its caption and a way back
// (退  出) to the main window.
#include <QPushButton>

#include "common/window.h"

class PendingWindow : public Window {
  Q_OBJECT
 public:
  PendingWindow(const QString& systemName, const QString& caption);
  QPushButton* exitButton;
};

Window& vorn9();
Window& vorn15();
