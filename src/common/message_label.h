#pragma once
// The label of a window in which input errors are shown (never a dialog).
#include <QLabel>

class MessageLabel : public QLabel {
  Q_OBJECT
 public:
  explicit MessageLabel(QWidget* parent = nullptr);
  void showMessage(const QString& text) { setText(text); }
  // Clears the line, but for the notice of a figure a box refused: that stands until the user types again there.
  void clearMessage();
};
