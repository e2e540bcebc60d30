#pragma once
// Changes a window makes to its list boxes without reporting them as the user's choice (a list box's
// Click is every change of its current row).
#include <QStringList>
#include <functional>

class QListWidget;

// Refills the list; no row is current afterwards.
void fillList(QListWidget* list, const QStringList& items);
// Leaves the list without a current row, so that a click on any row is a choice again.
void clearChoice(QListWidget* list);
// Removes row `row`; no row is current afterwards.
void removeRowQuietly(QListWidget* list, int row);
// Runs `handler` when the mouse presses the entry that is already current: a click that changes no row,
// which the list's Click (a change of the current row) does not see. The press is then the handler's alone.
void onClickOnCurrent(QListWidget* list, std::function<void()> handler);
