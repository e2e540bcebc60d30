#include "common/long_list.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <algorithm>

#include "common/whole_text.h"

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

void LazyListModel::reset(int rows, RowText text, RowText shown) {
  beginResetModel();
  rows_ = std::max(rows, 0);
  text_ = std::move(text);
  shown_ = std::move(shown);
  shownTexts_.clear();
  if (shown_) shownTexts_.resize(size_t(rows_));
  endResetModel();
}

void LazyListModel::forgetShown() {
  for (auto& t : shownTexts_) t.reset();
}

void LazyListModel::appendRow() {
  beginInsertRows(QModelIndex(), rows_, rows_);
  ++rows_;
  if (shown_) shownTexts_.emplace_back();
  endInsertRows();
}

void LazyListModel::removeRow(int row) {
  if (row < 0 || row >= rows_) return;
  beginRemoveRows(QModelIndex(), row, row);
  --rows_;
  if (shown_) shownTexts_.erase(shownTexts_.begin() + row);
  endRemoveRows();
}

int LazyListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

QModelIndex LazyListModel::index(int row, int column, const QModelIndex& parent) const {
  return row >= 0 && row < rows_ && column == 0 && !parent.isValid() ? createIndex(row, column) : QModelIndex();
}

QVariant LazyListModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rows_ || !text_) return {};
  return shown_ ? shownText(index.row()) : text_(index.row());
}

const QString& LazyListModel::shownText(int row) const {
  std::optional<QString>& t = shownTexts_[size_t(row)];
  if (!t) t = shown_(row);
  return *t;
}

QModelIndexList LazyListModel::match(const QModelIndex& start, int role, const QVariant& value, int hits,
                                     Qt::MatchFlags flags) const {
  const QString keys = value.toString();
  // A shown text that begins with keys without an "…" is the start of the whole text.
  if (!shown_ || role != Qt::DisplayRole || (flags & Qt::MatchTypeMask) != Qt::MatchStartsWith ||
      keys.contains(QChar(0x2026)) || !start.isValid() || start.model() != this)
    return QAbstractListModel::match(start, role, value, hits, flags);
  const Qt::CaseSensitivity cs = flags & Qt::MatchCaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
  QModelIndexList found;
  // From the start row to the end, then, wrapping, from the first row up to the start.
  const int from = start.row();
  for (const auto& [first, end] : {std::pair{from, rows_}, {0, flags & Qt::MatchWrap ? from : 0}})
    for (int r = first; r < end && (hits < 0 || found.size() < hits); ++r)
      if (text_(r).startsWith(keys, cs) && shownText(r).startsWith(keys, cs)) found << index(r);
  return found;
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

void LongListView::fillTitled(int rows, std::function<TitledRow(int row)> row) {
  forgetCurrentRow();
  rows_.reset(
      rows,
      [row](int r) {
        const TitledRow t = row(r);
        return t.lead + t.title;
      },
      [this, row](int r) {
        const TitledRow t = row(r);
        return whole::shortenedRow(this, t.lead, t.title, t.separator);
      });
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


// ---- Geometry: row r lies at r * row height, as wide as the widest of the row and the viewport ----

QSize LongListView::rowSize() const {
  if (!rowSize_.isValid()) {
    const int rows = rows_.rowCount();
    if (rows == 0) return QSize(0, 0);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = viewport()->rect();
    const QModelIndex last = rows_.index(rows - 1);
    rowSize_ = itemDelegateForIndex(last)->sizeHint(option, last);
  }
  return rowSize_;
}

QSize LongListView::contentsExtent() const {
  const QSize row = rowSize();
  // Without a horizontal scroll bar the rows are as wide as the viewport.
  const int width = horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff ? viewport()->width() : row.width();
  return QSize(width, rows_.rowCount() * row.height());
}

int LongListView::rowAtY(int y) const {
  const int height = rowSize().height();
  if (y < 0 || height <= 0) return -1;
  const int row = y / height;
  return row < rows_.rowCount() ? row : -1;
}

int LongListView::rowsPerPage() const {
  const int height = rowSize().height();
  return height > 0 ? std::max(viewport()->height() / height, 1) : 1;
}

void LongListView::doItemsLayout() {
  // Showing a scroll bar resizes the viewport; the state keeps that from asking for another layout.
  const State oldState = state();
  setState(ExpandingState);
  rowSize_ = QSize();
  QAbstractItemView::doItemsLayout();  // the scroll bars and a repaint
  setState(oldState);
}

QRect LongListView::visualRect(const QModelIndex& index) const {
  const_cast<LongListView*>(this)->executeDelayedItemsLayout();
  if (!index.isValid() || index.model() != &rows_ || index.column() != 0 || index.row() >= rows_.rowCount())
    return {};
  const QSize row = rowSize();
  const int width = std::max(row.width(), std::max(contentsExtent().width(), viewport()->width()));
  return QRect(-horizontalOffset(), index.row() * row.height() - verticalOffset(), width, row.height());
}

QModelIndex LongListView::indexAt(const QPoint& point) const {
  const_cast<LongListView*>(this)->executeDelayedItemsLayout();
  if (point.x() + horizontalOffset() < 0) return {};
  const QModelIndex index = rows_.index(rowAtY(point.y() + verticalOffset()));
  return index.isValid() && visualRect(index).contains(point) ? index : QModelIndex();
}

int LongListView::horizontalOffset() const {
  const QScrollBar* bar = horizontalScrollBar();
  return isRightToLeft() ? bar->maximum() - bar->value() : bar->value();
}

int LongListView::verticalOffset() const {
  const int value = verticalScrollBar()->value();
  return perItem() ? value * rowSize().height() : value;
}

void LongListView::scrollContentsBy(int dx, int dy) {
  // The vertical scroll bar counts rows; the viewport moves by pixels.
  QAbstractItemView::scrollContentsBy(isRightToLeft() ? -dx : dx, perItem() ? dy * rowSize().height() : dy);
}

void LongListView::updateGeometries() {
  const int rows = rows_.rowCount();
  QScrollBar* hbar = horizontalScrollBar();
  QScrollBar* vbar = verticalScrollBar();
  if (geometry().isEmpty() || rows <= 0) {
    hbar->setRange(0, 0);
    vbar->setRange(0, 0);
  } else {
    const QSize row = rowSize();
    const QSize contents = contentsExtent();
    const QSize room = contentsRect().marginsRemoved(viewportMargins()).size();
    // With both bars shown as needed, a bar is shown only when the contents need it even beside the other
    // bar (else the two would show and hide each other without end).
    const bool bothAsNeeded = verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded &&
                              horizontalScrollBarPolicy() == Qt::ScrollBarAsNeeded;
    hbar->setSingleStep(row.width());
    hbar->setPageStep(viewport()->width());
    const bool verticalWanted = contents.height() > room.height();
    const bool horizontalWanted = contents.width() > room.width() - (verticalWanted ? vbar->width() : 0);
    hbar->setRange(0, bothAsNeeded && !horizontalWanted ? 0 : contents.width() - viewport()->width());
    if (perItem()) {  // one step a row; a page is the rows that fit whole
      const int page = contents.height() <= viewport()->height() ? rows + 1
                       : row.height() > 0                         ? viewport()->height() / row.height()
                                                                  : 0;
      vbar->setSingleStep(1);
      vbar->setPageStep(page);
      vbar->setRange(0, rows - page);
    } else {
      vbar->setSingleStep(row.height());
      vbar->setPageStep(viewport()->height());
      const bool wanted = contents.height() > room.height() - (contents.width() > room.width() ? hbar->height() : 0);
      vbar->setRange(0, bothAsNeeded && !wanted ? 0 : contents.height() - viewport()->height());
    }
  }
  QAbstractItemView::updateGeometries();
  if (horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) hbar->setRange(0, 0);
}

void LongListView::scrollTo(const QModelIndex& index, ScrollHint hint) {
  const QRect rect = visualRect(index);
  if (!rect.isValid()) return;
  const QRect area = viewport()->rect();
  if (hint == EnsureVisible && area.contains(rect)) {
    viewport()->update(rect);
    return;
  }
  if (hint == EnsureVisible && rect.top() < area.top()) hint = PositionAtTop;
  else if (hint == EnsureVisible && rect.bottom() > area.bottom()) hint = PositionAtBottom;
  QScrollBar* vbar = verticalScrollBar();
  int value = vbar->value();
  if (perItem()) {
    // The rows that fit below the top row when `index` is the bottom one.
    const int row = index.row();
    const int fit = std::min(row + 1, std::max(area.height() / rect.height(), 1));
    if (hint == PositionAtTop) value = row;
    else if (hint == PositionAtBottom) value = row - fit + 1;
    else if (hint == PositionAtCenter) value = row - fit / 2;
  } else {
    if (hint == PositionAtTop) value += rect.top();
    else if (hint == PositionAtBottom) value += std::min(rect.top(), rect.bottom() - area.height() + 1);
    else if (hint == PositionAtCenter) value += rect.top() - (area.height() - rect.height()) / 2;
  }
  vbar->setValue(value);
}

QModelIndex LongListView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers) {
  executeDelayedItemsLayout();
  const int rows = rows_.rowCount();
  const QModelIndex current = currentIndex();
  if (!current.isValid()) return rows_.index(0);
  const int row = current.row();
  const int height = rowSize().height();
  const bool pageIsOneRow = height >= viewport()->height();
  switch (cursorAction) {
    case MoveUp:
    case MovePrevious:
      return row > 0 ? rows_.index(row - 1) : current;
    case MoveDown:
    case MoveNext:
      return row + 1 < rows ? rows_.index(row + 1) : current;
    case MovePageUp:  // the row that was the page's top row when the current row was its bottom row
      if (pageIsOneRow) return row > 0 ? rows_.index(row - 1) : current;
      return rows_.index(std::max(row + 1 - rowsPerPage(), 0));
    case MovePageDown:
      if (pageIsOneRow) return row + 1 < rows ? rows_.index(row + 1) : current;
      return rows_.index(std::min(row + rowsPerPage() - 1, rows - 1));
    case MoveHome:
      return rows_.index(0);
    case MoveEnd:
      return rows_.index(rows - 1);
    case MoveLeft:
    case MoveRight:
      return current;  // one column
  }
  return current;
}

void LongListView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
  if (!selectionModel()) return;
  executeDelayedItemsLayout();
  QItemSelection selection;
  const int dx = horizontalOffset();
  const int dy = verticalOffset();
  auto rowAt = [&](QPoint p) { return p.x() + dx >= 0 ? rowAtY(p.y() + dy) : -1; };
  int first = -1;
  int last = -1;
  if (rect.width() == 1 && rect.height() == 1) {  // a click: the row under it
    first = last = rowAt(rect.topLeft());
  } else if (state() == DragSelectingState) {  // a rubber band: every row it touches
    if (rect.right() + dx >= 0 && rect.bottom() + dy >= 0 && rowSize().height() > 0 && rows_.rowCount() > 0) {
      first = std::max(rect.top() + dy, 0) / rowSize().height();
      last = std::min((rect.bottom() + dy) / rowSize().height(), rows_.rowCount() - 1);
      if (first > last) first = last = -1;
    }
  } else {  // from the row at one corner to the row at the other
    first = rowAt(rect.topLeft());
    last = rowAt(rect.bottomRight());
    if (first < 0 || last < 0) first = last = -1;
    if (first > last) std::swap(first, last);
  }
  if (first >= 0) selection.select(rows_.index(first), rows_.index(last));
  selectionModel()->select(selection, command);
}

QRegion LongListView::visualRegionForSelection(const QItemSelection& selection) const {
  QRegion region;
  const QRect area = viewport()->rect();
  for (const QItemSelectionRange& range : selection) {
    if (!range.isValid() || range.parent().isValid() || range.left() > 0) continue;
    const QRect rect(visualRect(range.topLeft()).topLeft(), visualRect(rows_.index(range.bottom())).bottomRight());
    if (area.intersects(rect)) region += rect;
  }
  return region;
}

bool LongListView::viewportEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
      hover_ = indexAt(static_cast<QHoverEvent*>(event)->position().toPoint());
      break;
    case QEvent::HoverLeave:
    case QEvent::Leave:
      hover_ = QPersistentModelIndex();
      break;
    case QEvent::Resize:  // rows fitted to the width are fitted again
      rows_.forgetShown();
      break;
    default:
      break;
  }
  return QListView::viewportEvent(event);
}

void LongListView::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) rows_.forgetShown();
  QListView::changeEvent(event);
}

void LongListView::paintEvent(QPaintEvent* event) {
  executeDelayedItemsLayout();
  const int height = rowSize().height();
  if (!itemDelegate() || height <= 0) return;
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  QPainter painter(viewport());
  const QRect area = event->rect().translated(horizontalOffset(), verticalOffset());
  if (area.right() < 0 || area.bottom() < 0) return;
  const int first = std::max(area.top(), 0) / height;
  const int last = std::min(area.bottom() / height, rows_.rowCount() - 1);

  const QModelIndex current = currentIndex();
  const QItemSelectionModel* selections = selectionModel();
  const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
  const QStyle::State state = option.state;
  const bool enabled = state & QStyle::State_Enabled;
  const int maxWidth = std::max(viewport()->width(), contentsExtent().width());
  const QModelIndex hover = hover_;
  for (int row = first; row <= last; ++row) {
    const QModelIndex index = rows_.index(row);
    option.rect = visualRect(index);
    option.rect.setWidth(std::min(maxWidth, option.rect.width()));
    option.state = state;
    if (selections && selections->isSelected(index)) option.state |= QStyle::State_Selected;
    if (enabled) {
      if (!(rows_.flags(index) & Qt::ItemIsEnabled)) option.state &= ~QStyle::State_Enabled;
      option.palette.setCurrentColorGroup(option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled);
    }
    if (focus && current == index) {
      option.state |= QStyle::State_HasFocus;
      if (this->state() == EditingState) option.state |= QStyle::State_Editing;
    }
    option.state.setFlag(QStyle::State_MouseOver, index == hover);
    if (alternatingRowColors()) {
      option.features.setFlag(QStyleOptionViewItem::Alternate, row & 1);
      QStyleOptionViewItem background = option;
      background.state &= ~QStyle::State_Selected;
      style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &background, &painter, this);
    }
    itemDelegateForIndex(index)->paint(&painter, option, index);
  }
}
