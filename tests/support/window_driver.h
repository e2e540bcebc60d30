#pragma once
// Drives the real windows through their named controls, as a user would.
#include <QAction>
#include <QListView>
#include <QListWidget>
#include <QString>
#include <QWidget>

namespace drive {

// The control named `name` inside window `w` (fails the test when missing).
QWidget* control(QWidget* w, const QString& name);
template <class T>
T* find(QWidget* w, const QString& name) {
  return qobject_cast<T*>(control(w, name));
}
// Gives the control the focus (running the focus handlers as a click would).
void focus(QWidget* c);
// Types text key by key (Chinese too) into the control that has or gets the focus.
void type(QWidget* c, const QString& text);
// Presses a key in the control (Enter: Qt::Key_Return).
void key(QWidget* c, int qtKey, Qt::KeyboardModifiers mods = Qt::NoModifier);
inline void enter(QWidget* c) { key(c, Qt::Key_Return); }
// Empties the text box as the user does (all selected, deleted) and types a new text.
void setText(QWidget* c, const QString& text);
// Clicks a button, a check box or a label.
void click(QWidget* c);
// Picks row `row` (0-based) of a list box: a click on the entry.
void pickRow(QListWidget* list, int row);
// The same for a list view over a model.
void pickRow(QListView* list, int row);
// Triggers the menu action named `name` of window `w`.
void trigger(QWidget* w, const QString& name);
// The text of a label, text box or button.
QString text(QWidget* c);
// The text that row `row` (0-based) of a list view shows.
QString rowText(const QListView* list, int row);
// The program has ended as a user sees it: none of its windows is shown.
bool noWindowShown();

}  // namespace drive
