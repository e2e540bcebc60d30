#pragma once
// The plain controls every window builds: labels and buttons placed in twips, and the 宋体 faces of its texts.
#include <QFont>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// 宋体 at a size in points.
QFont songti(double points, bool bold = false);

// A label without a name of its own.
QLabel* label(QWidget* parent, const QString& text, int left, int top, int width, int height = 300);
// A label named `name`.
QLabel* label(QWidget* parent, const QString& name, const QString& text, int left, int top, int width,
              int height = 300);
// A button named `name`, 375 twips high unless told.
QPushButton* button(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width,
                    int height = 375);
