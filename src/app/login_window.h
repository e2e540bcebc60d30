#pragma once
// The login window: the first window of the program.
#include "common/window.h"

class LoginWindow : public Window {
  Q_OBJECT
 public:
  LoginWindow();
  void Form_Load() override;
};

LoginWindow& vorn1();
