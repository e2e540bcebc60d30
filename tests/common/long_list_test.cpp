// Long list boxes: rows replaced, appended and removed without running Click, no row left current.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <vector>

#include "common/events.h"
#include "common/long_list.h"

TEST(LongList, RowsChangeWithoutClickAndWithoutACurrentRow) {
  QListWidget list;
  int clicks = 0;
  ev::onClick(&list, [&] { ++clicks; });
  QStringList rows;
  for (int i = 0; i < 5000; ++i) rows << QString::number(i);

  fillLongList(&list, rows);
  EXPECT_EQ(list.count(), 5000);
  EXPECT_EQ(list.currentRow(), -1);
  EXPECT_TRUE(list.uniformItemSizes());

  list.setCurrentRow(10);
  EXPECT_EQ(clicks, 1);
  appendLongListRow(&list, QStringLiteral("last"));
  EXPECT_EQ(list.currentRow(), 10);
  EXPECT_EQ(list.item(5000)->text(), QStringLiteral("last"));

  removeLongListRow(&list, 10);
  removeLongListRow(&list, 9999);  // no such row
  EXPECT_EQ(list.count(), 5000);
  EXPECT_EQ(list.item(10)->text(), QStringLiteral("11"));
  EXPECT_EQ(list.currentRow(), -1);

  fillLongList(&list, {QStringLiteral("a")});
  EXPECT_EQ(list.count(), 1);
  EXPECT_EQ(clicks, 1);
}

TEST(LongList, ViewRowsComeFromTheWindowsDataAndChangeWithoutClick) {
  LongListView list;
  int clicks = 0;
  ev::onClick(&list, [&] { ++clicks; });
  std::vector<int> data(5000);
  for (int i = 0; i < 5000; ++i) data[size_t(i)] = i;
  auto text = [&data](int r) { return QString::number(data[size_t(r)]); };

  list.fill(int(data.size()), text);
  EXPECT_EQ(list.count(), 5000);
  EXPECT_EQ(list.currentRow(), -1);
  EXPECT_TRUE(list.uniformItemSizes());
  EXPECT_EQ(list.text(4999), QStringLiteral("4999"));

  list.setCurrentRow(10);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(list.selectionModel()->isRowSelected(10, QModelIndex()));
  data.push_back(-1);
  list.appendRow();
  EXPECT_EQ(list.currentRow(), 10);
  EXPECT_EQ(list.text(5000), QStringLiteral("-1"));

  data.erase(data.begin() + 10);
  list.removeRow(10);
  list.removeRow(9999);  // no such row
  EXPECT_EQ(list.count(), 5000);
  EXPECT_EQ(list.text(10), QStringLiteral("11"));
  EXPECT_EQ(list.currentRow(), -1);
  EXPECT_FALSE(list.selectionModel()->hasSelection());

  list.setCurrentRow(3);
  list.forgetCurrentRow();
  EXPECT_EQ(list.currentRow(), -1);
  list.setCurrentRow(3);  // the same row again is a new choice
  EXPECT_EQ(clicks, 3);

  list.fill(1, [](int) { return QStringLiteral("a"); });
  EXPECT_EQ(list.count(), 1);
  EXPECT_EQ(list.currentRow(), -1);
  list.clearRows();
  EXPECT_EQ(list.count(), 0);
  EXPECT_EQ(clicks, 3);
}

// The view's own row painting gives the same pixels as the styled delegate: rows that fit, a row too long
// for the list (elided), an empty row; as the list paints them, and in every state a row takes (selected,
// with the focus, in an inactive window).
TEST(LongList, RowsPaintAsTheStyledDelegatePaintsThem) {
  const QStringList texts = {QStringLiteral("1010101 现金"), QStringLiteral("记   12"), QString(),
                             QStringLiteral("★  501 事业支出—基本支出—工资福利支出—基本工资和津贴补贴"),
                             QStringLiteral("0001 往来单位1"), QStringLiteral("Wg|jy 科目 ■")};
  for (const int current : {-1, 0, 3}) {
    auto paint = [&](bool styled) {
      LongListView list;
      if (styled) list.setItemDelegate(new QStyledItemDelegate(&list));
      list.resize(220, 160);
      list.fill(int(texts.size()), [&](int r) { return texts[r]; });
      if (current >= 0) list.setCurrentRow(current);
      return list.grab().toImage();
    };
    EXPECT_EQ(paint(false), paint(true)) << "current " << current;
  }

  LongListView list;
  list.fill(int(texts.size()), [&](int r) { return texts[r]; });
  const QStyledItemDelegate styled;
  const TextRowDelegate own;
  using S = QStyle::StateFlag;
  const QStyle::State states[] = {S::State_Enabled | S::State_Active,
                                  S::State_Enabled | S::State_Active | S::State_Selected,
                                  S::State_Enabled | S::State_Active | S::State_Selected | S::State_HasFocus,
                                  S::State_Enabled | S::State_Active | S::State_HasFocus,
                                  S::State_Enabled | S::State_Selected, S::State_Selected};
  for (int r = 0; r < int(texts.size()); ++r) {
    for (const QStyle::State state : states) {
      auto paint = [&](const QAbstractItemDelegate& delegate) {
        QStyleOptionViewItem option;
        option.initFrom(&list);
        option.widget = &list;
        option.state = state;
        option.rect = QRect(3, 2, 200, 18);
        option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        option.textElideMode = Qt::ElideRight;
        option.showDecorationSelected = list.style()->styleHint(QStyle::SH_ItemView_ShowDecorationSelected, nullptr, &list);
        QImage image(210, 24, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        delegate.paint(&painter, option, list.model()->index(r, 0));
        return image;
      };
      EXPECT_EQ(paint(own), paint(styled)) << "row " << r << " state " << int(state);
    }
  }
}
