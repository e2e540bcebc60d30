#include "common/long_list.h"

#include <QSignalBlocker>
#include <algorithm>

namespace {

// Signals held back while the rows change, so that no Click runs; at the end no row is current unless
// `keepCurrent`.
class Quiet {
 public:
  Quiet(QListWidget* list, bool keepCurrent = false)
      : list_(list), blocked_(list->blockSignals(true)), keepCurrent_(keepCurrent) {
    list_->setUniformItemSizes(true);
  }
  ~Quiet() {
    if (!keepCurrent_) list_->setCurrentRow(-1);
    list_->blockSignals(blocked_);
  }
  Quiet(const Quiet&) = delete;
  Quiet& operator=(const Quiet&) = delete;

 private:
  QListWidget* list_;
  bool blocked_;
  bool keepCurrent_;
};

}  // namespace

void fillLongList(QListWidget* list, const QStringList& rows) {
  Quiet quiet(list);
  list->clear();
  list->addItems(rows);
}

void appendLongListRow(QListWidget* list, const QString& row) {
  Quiet quiet(list, true);
  list->addItem(row);
}

void removeLongListRow(QListWidget* list, int row) {
  Quiet quiet(list);
  if (row >= 0 && row < list->count()) delete list->takeItem(row);
}

void LazyListModel::reset(int rows, RowText text) {
  beginResetModel();
  rows_ = std::max(rows, 0);
  text_ = std::move(text);
  endResetModel();
}

void LazyListModel::appendRow() {
  beginInsertRows(QModelIndex(), rows_, rows_);
  ++rows_;
  endInsertRows();
}

void LazyListModel::removeRow(int row) {
  if (row < 0 || row >= rows_) return;
  beginRemoveRows(QModelIndex(), row, row);
  --rows_;
  endRemoveRows();
}

int LazyListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

QModelIndex LazyListModel::index(int row, int column, const QModelIndex& parent) const {
  return row >= 0 && row < rows_ && column == 0 && !parent.isValid() ? createIndex(row, column) : QModelIndex();
}

QVariant LazyListModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rows_ || !text_) return {};
  return text_(index.row());
}

LongListView::LongListView(QWidget* parent) : QListView(parent) {
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setModel(&rows_);
}

void LongListView::fill(int rows, LazyListModel::RowText text) {
  forgetCurrentRow();
  rows_.reset(rows, std::move(text));
}

void LongListView::clearRows() { fill(0, {}); }

void LongListView::appendRow() { rows_.appendRow(); }

void LongListView::removeRow(int row) {
  // The current row goes first, so that the selection does not move on to a neighbour and report it.
  forgetCurrentRow();
  rows_.removeRow(row);
}

int LongListView::currentRow() const { return currentIndex().isValid() ? currentIndex().row() : -1; }

void LongListView::setCurrentRow(int row) {
  selectionModel()->setCurrentIndex(rows_.index(row, 0), QItemSelectionModel::ClearAndSelect);
}

void LongListView::forgetCurrentRow() {
  const QSignalBlocker blockView(this);
  const QSignalBlocker blockSelection(selectionModel());
  selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::ClearAndSelect);
  viewport()->update();
}

QString LongListView::text(int row) const { return rows_.index(row, 0).data().toString(); }
