#pragma once
// Checks of what a window shows: its named controls where they belong, texts that fit their controls
// whole, and texts of one row that do not run into each other.
#include <QString>
#include <vector>

class QWidget;

namespace screen {

// A control that must exist under its system name; where its place is known, its left, top, width and
// height in twips (a value below 0 is not checked).
struct Place {
  QString name;
  int left = -1, top = -1, width = -1, height = -1;
};

// Every control of the table exists in `window` under its name and sits at its place (in its parent).
void expectPlaces(QWidget* window, const std::vector<Place>& table);

// No visible label of `window` shows a text that looks like a control name ("bb2", "wf7(3)").
void expectNoNameTexts(QWidget* window);

// Width in pixels that a label, text box or button leaves for its text, and the advance of its text.
int roomFor(const QWidget* control);
int advanceOf(const QWidget* control, const QString& text);
// The control's text (label, text box, button).
QString textOf(const QWidget* control);

// The control shows `text` whole: its advance, the frame and at least one clear pixel fit the control.
bool fitsWhole(const QWidget* control, const QString& text, QString* why = nullptr);

// A control and the widest text it must show; an empty text checks the text the control shows now.
struct Fill {
  QString name;
  QString text;
};

// Each control of the table, given its text (labels and text boxes take it as typed or set), shows it
// whole; `window` names the window in the messages.
void expectFits(QWidget* window, const std::vector<Fill>& table);

// Every visible label, text box and button of `window` shows its present text whole.
void expectTextsFit(QWidget* window);

// The horizontal extent, in window coordinates, of the text a control shows (by its alignment).
struct Extent {
  int left = 0, right = 0, top = 0, bottom = 0;
};
Extent textExtent(const QWidget* control);

// No two visible, non-empty texts of `window` whose controls share a row overlap or touch.
void expectNoTouchingTexts(QWidget* window);

}  // namespace screen
