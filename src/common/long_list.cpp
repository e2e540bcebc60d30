#include "common/long_list.h"

#include <QApplication>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <QTextLayout>
#include <QtMath>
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

void TextRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem opt = option;
  initStyleOption(&opt, index);
  const QWidget* widget = opt.widget;
  const QStyle* style = widget ? widget->style() : QApplication::style();
  const auto plain = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration |
                     QStyleOptionViewItem::WrapText;
  const Qt::Alignment align = QStyle::visualAlignment(opt.direction, opt.displayAlignment);
  if ((opt.features & plain) || opt.text.isEmpty() || opt.direction != Qt::LeftToRight ||
      (align & (Qt::AlignRight | Qt::AlignHCenter | Qt::AlignJustify)) || (opt.state & QStyle::State_Editing)) {
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    return;
  }

  // The one layout: the text's size, then its drawing.
  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
  QTextLayout layout(opt.text, opt.font);
  QTextOption textOption;
  textOption.setWrapMode(QTextOption::ManualWrap);
  textOption.setTextDirection(opt.direction);
  textOption.setAlignment(align);
  layout.setTextOption(textOption);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  line.setLineWidth(1 << 24);
  line.setPosition(QPointF(0, 0));
  const bool oneLine = !layout.createLine().isValid();
  layout.endLayout();
  const QSize textSize(qCeil(line.naturalTextWidth()) + 2 * margin, qCeil(line.height()));
  if (!oneLine || textSize.width() > opt.rect.width()) {  // elided or several lines: as the style does
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    return;
  }

  // The text's box, as the style places it: the whole row, or the text's size aligned in the row.
  const QRect box = opt.showDecorationSelected
                        ? opt.rect
                        : QStyle::alignedRect(opt.direction, opt.displayAlignment, textSize.boundedTo(opt.rect.size()), opt.rect);
  const QRect textBox = box.adjusted(margin, 0, -margin, 0);
  const QRect lineBox = QStyle::alignedRect(Qt::LayoutDirectionAuto, opt.displayAlignment,
                                            QSize(textBox.width(), qRound(line.height())), textBox);

  painter->save();
  painter->setClipRect(opt.rect);
  style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);
  QPalette::ColorGroup group = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
  if (group == QPalette::Normal && !(opt.state & QStyle::State_Active)) group = QPalette::Inactive;
  painter->setPen(opt.palette.color(group, opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
  layout.draw(painter, QPointF(textBox.x(), lineBox.top()));
  if (opt.state & QStyle::State_HasFocus) {
    QStyleOptionFocusRect focus;
    focus.QStyleOption::operator=(opt);
    focus.rect = style->subElementRect(QStyle::SE_ItemViewItemFocusRect, &opt, widget);
    focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
    const QPalette::ColorGroup focusGroup = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    focus.backgroundColor = opt.palette.color(focusGroup, opt.state & QStyle::State_Selected ? QPalette::Highlight : QPalette::Window);
    style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
  }
  painter->restore();
}

LongListView::LongListView(QWidget* parent) : QListView(parent) {
  setItemDelegate(&rowDelegate_);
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
