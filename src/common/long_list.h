#pragma once
// List boxes of thousands of rows (the voucher window's list, the chart, the pick lists, the lists of the
// ledgers, stores and payroll). Every row takes the height of the first, so Qt never measures each row
// again; rows go in with one insertion; no change of rows runs the list's Click, and filling or removing
// rows leaves no row current. Picking or removing a row then costs the same for ten rows as for ten thousand.
#include <QListWidget>
#include <QStringList>

// Replaces every row of the list.
void fillLongList(QListWidget* list, const QStringList& rows);
// Appends a row at the end; the current row stays.
void appendLongListRow(QListWidget* list, const QString& row);
// Removes row `row` (0-based).
void removeLongListRow(QListWidget* list, int row);
