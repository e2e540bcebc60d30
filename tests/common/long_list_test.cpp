// Long list boxes: rows replaced, appended and removed without running Click, no row left current.
#include <gtest/gtest.h>

#include <QListWidget>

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
