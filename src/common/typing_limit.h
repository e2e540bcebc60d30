#pragma once
// A text box that takes at most `characters` typed characters, while a longer text set by the program
// (a stored name or code) is shown whole and may still be shortened: the limit refuses only typing
// that would make a text longer than both the limit and what the box holds.
class QLineEdit;

void limitTyping(QLineEdit* box, int characters);
