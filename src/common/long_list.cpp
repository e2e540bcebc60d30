#include "common/long_list.h"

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

int LazyListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

QVariant LazyListModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rows_ || !text_) return {};
  return text_(index.row());
}
