#pragma once
// Wires the system's event handlers onto Qt widgets, the same way in every window:
//  Click     buttons: clicked; check boxes: every change of state, also from code;
//            list boxes: every change of the current row, by mouse or arrow keys; labels: mouse release
//  DblClick, KeyDown/KeyPress (with the key code), GotFocus/LostFocus, MouseDown/Up/Move, Change.
// LostFocus is not reported when the focus only moves to a message box or another top-level window.
#include <functional>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QListView;
class QListWidget;
class QScrollBar;
class QWidget;

namespace ev {

// Key codes as the handlers see them.
enum KeyCode : int {
  KeyBack = 8,
  KeyTab = 9,
  KeyReturn = 13,
  KeyEscape = 27,
  KeySpace = 32,
  KeyPageUp = 33,
  KeyPageDown = 34,
  KeyEnd = 35,
  KeyHome = 36,
  KeyLeft = 37,
  KeyUp = 38,
  KeyRight = 39,
  KeyDown = 40,
  KeyDelete = 46,
  KeyF1 = 112,
};

// Shift state: 1 shift, 2 control, 4 alt.
using KeyHandler = std::function<void(int& keyCode, int shift)>;     // set keyCode to 0 to swallow the key
using MouseHandler = std::function<void(int button, int shift, int xTwips, int yTwips)>;
using Handler = std::function<void()>;

void onClick(QAbstractButton* w, Handler h);
void onClick(QCheckBox* w, Handler h);
void onClick(QListWidget* w, Handler h);
// A list view over a model of many rows (common/long_list.h): every change of the current row, as for a
// list box. Wired after the view has its model.
void onClick(QListView* w, Handler h);
void onClick(QLabel* w, Handler h);
// Pick of a list whose Up and Down only move the selection: a click on an entry (Enter is the list's
// KeyDown handler's business). The list selects its first entry when it gets the focus by the keyboard or
// from code, so that Enter picks what the user sees.
void onPick(QListWidget* w, Handler h);
// The same for a list view over a model of many rows (common/long_list.h), wired after it has its model.
void onPick(QListView* w, Handler h);
void onKeyDown(QWidget* w, KeyHandler h);
void onGotFocus(QWidget* w, Handler h);
void onLostFocus(QWidget* w, Handler h);
// LostFocus of a box that really held the focus: a box that a handler passed over on the way elsewhere
// (the focus was sent back while it was arriving) is not left, so its leaving handling does not run.
void onLeave(QWidget* w, Handler h);
void onMouseDown(QWidget* w, MouseHandler h);
void onMouseUp(QWidget* w, MouseHandler h);
void onMouseMove(QWidget* w, MouseHandler h);
void onChange(QScrollBar* w, Handler h);

// The key code of a Qt key, as the handlers see it (0 when it has none).
int keyCodeOf(int qtKey);

}  // namespace ev
