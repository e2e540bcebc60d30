#pragma once
// List boxes of thousands of rows (the voucher window's list, the chart, the pick lists, the lists of the
// ledgers, stores and payroll). Every row takes the height of the first, so Qt never measures each row
// again; rows go in with one insertion; no change of rows runs the list's Click, and filling or removing
// rows leaves no row current. Picking or removing a row then costs the same for ten rows as for ten thousand.
#include <QAbstractListModel>
#include <QListWidget>
#include <QStringList>
#include <functional>

// Replaces every row of the list.
void fillLongList(QListWidget* list, const QStringList& rows);
// Appends a row at the end; the current row stays.
void appendLongListRow(QListWidget* list, const QString& row);
// Removes row `row` (0-based).
void removeLongListRow(QListWidget* list, int row);

// The rows of a list view of tens of thousands of rows whose texts are made only when a row is shown: a
// count and a function that gives the text of row r (0-based). Filling it costs nothing per row.
class LazyListModel : public QAbstractListModel {
 public:
  using RowText = std::function<QString(int row)>;
  explicit LazyListModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

  // New rows; no row is current afterwards and no Click runs.
  void reset(int rows, RowText text);
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 private:
  int rows_ = 0;
  RowText text_;
};
