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
#include <optional>
#include <vector>

// Replaces every row of the list.
void fillLongList(QListWidget* list, const QStringList& rows);
// Appends a row at the end; the current row stays.
void appendLongListRow(QListWidget* list, const QString& row);
// Removes row `row` (0-based).
void removeLongListRow(QListWidget* list, int row);

// The rows of a list view of tens of thousands of rows whose texts are made only when a row is shown: a
// count and a function that gives the text of row r (0-based). Filling it costs nothing per row.
// Rows fitted to the list's width have a second function, the text as the row shows it: the row's whole text
// or its start up to an "…" (U+2026), after which it may differ. The shown texts are made once for a width, as
// rows are shown; the key search (match) compares the whole texts and makes the shown one only of a row whose
// whole text begins with the keys, so that a key costs no more than in a list of whole texts.
class LazyListModel : public QAbstractListModel {
 public:
  using RowText = std::function<QString(int row)>;
  explicit LazyListModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

  // New rows; no row is current afterwards and no Click runs. `shown`, when given, fits a row to the width.
  void reset(int rows, RowText text, RowText shown = {});
  // Forgets the shown texts made so far: the list's width or type changed.
  void forgetShown();
  // One row more at the end, its text from the same function.
  void appendRow();
  // Row `row` gone; the rows after it move up.
  void removeRow(int row);
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  // The index of a row without the virtual row and column counts: the view lays its rows out by it.
  QModelIndex index(int row, int column = 0, const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits = 1,
                        Qt::MatchFlags flags = Qt::MatchFlags(Qt::MatchStartsWith | Qt::MatchWrap)) const override;

 private:
  const QString& shownText(int row) const;

  int rows_ = 0;
  RowText text_, shown_;
  mutable std::vector<std::optional<QString>> shownTexts_;  // by row, made as rows are shown
};

// A row of a list fitted to its width: `lead` (a code and the blanks after it) stays whole; `title` (names joined
// by `separator`, the last the row's own) shortens as whole::shortenedRow shortens it where the row does not show
// whole across the list.
struct TitledRow {
  QString lead, title;
  QChar separator = QLatin1Char('-');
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
  // The same for rows fitted to the list's width: row r shows row(r) shortened to it.
  void fillTitled(int rows, std::function<TitledRow(int row)> row);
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
  void changeEvent(QEvent* event) override;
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
