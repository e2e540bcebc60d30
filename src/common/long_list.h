#pragma once
// List boxes of thousands of rows (the voucher window's list, the chart, the pick lists, the lists of the
// ledgers, stores and payroll). Every row takes the height of the first, so Qt never measures each row
// again; rows go in with one insertion; no change of rows runs the list's Click, and filling or removing
// rows leaves no row current. Picking or removing a row then costs the same for ten rows as for ten thousand.
// A list of tens of thousands of rows (the voucher window's list of vouchers, the chart) is a LongListView:
// no item per row, the texts made from the window's own row data only for the rows shown.
#include <QAbstractListModel>
#include <QListView>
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
  // One row more at the end, its text from the same function.
  void appendRow();
  // Row `row` gone; the rows after it move up.
  void removeRow(int row);
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  // The index of a row without the virtual row and column counts: the view lays its rows out by it.
  QModelIndex index(int row, int column = 0, const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 private:
  int rows_ = 0;
  RowText text_;
};

// A list box over a LazyListModel of its own, with the list box's calls on rows. Every row takes the size
// of the last row (as a list view of uniform item sizes does), so a row's place is its number times the row
// height: filling, removing and moving in the list cost the same for ten rows as for ten thousand. It keeps
// the list view's look and its keys, mouse and scrolling (one row a scroll step). Click (ev::onClick) is
// every change of the current row, as for a list box.
class LongListView : public QListView {
 public:
  explicit LongListView(QWidget* parent = nullptr);

  // Replaces every row: `rows` rows, row r showing text(r); no row is current and no Click runs.
  void fill(int rows, LazyListModel::RowText text);
  // No rows.
  void clearRows();
  // One row more at the end (its text from the fill's function); the current row stays.
  void appendRow();
  // Removes row `row` (0-based); no row is current afterwards and no Click runs.
  void removeRow(int row);

  int count() const { return rows_.rowCount(); }
  // The current row, -1 when none.
  int currentRow() const;
  // Makes `row` current and selects it (its Click runs); -1 leaves no row current or selected.
  void setCurrentRow(int row);
  // No row current or selected, without a Click: a click on the row shown last is a choice again.
  void forgetCurrentRow();

  QRect visualRect(const QModelIndex& index) const override;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
  QModelIndex indexAt(const QPoint& point) const override;
  void doItemsLayout() override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  int horizontalOffset() const override;
  int verticalOffset() const override;
  QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
  void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
  QRegion visualRegionForSelection(const QItemSelection& selection) const override;
  void updateGeometries() override;

 private:
  // The size of every row, from the last row's size hint; measured again after each change of rows.
  QSize rowSize() const;
  // The rows' place in the list's own coordinates: as wide as the widest of row and viewport.
  QSize contentsExtent() const;
  // The row at height y of the contents, -1 when none.
  int rowAtY(int y) const;
  // Rows visible at once (at least one).
  int rowsPerPage() const;
  bool perItem() const { return verticalScrollMode() == ScrollPerItem; }

  LazyListModel rows_;
  mutable QSize rowSize_;
  QPersistentModelIndex hover_;  // the row under the mouse
};
