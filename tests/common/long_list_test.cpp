// Long list boxes: rows replaced, appended and removed without running Click, no row left current.
#include <gtest/gtest.h>

#include <QListWidget>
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
