#pragma once
// Text boxes of the grids and lists.
#include <QString>

class QLineEdit;

// A text box that takes at most `characters` typed characters, while a longer text set by the program
// (a stored name or code) is shown whole and may still be shortened: the limit refuses only typing
// that would make a text longer than both the limit and what the box holds.
void limitTyping(QLineEdit* box, int characters);

// Shows a text from its start, also when it is wider than the box.
void showText(QLineEdit* box, const QString& text);
