// Long list boxes: rows replaced, appended and removed without running Click, no row left current.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPainter>
#include <QScrollBar>
#include <QStringListModel>
#include <QTest>
#include <QWheelEvent>
#include <sstream>
#include <string>
#include <vector>

#include "common/events.h"
#include "common/long_list.h"
#include "common/whole_text.h"
#include "support/window_driver.h"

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
  EXPECT_EQ(drive::rowText(&list, 4999), QStringLiteral("4999"));

  list.setCurrentRow(10);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(list.selectionModel()->isRowSelected(10, QModelIndex()));
  data.push_back(-1);
  list.appendRow();
  EXPECT_EQ(list.currentRow(), 10);
  EXPECT_EQ(drive::rowText(&list, 5000), QStringLiteral("-1"));

  data.erase(data.begin() + 10);
  list.removeRow(10);
  list.removeRow(9999);  // no such row
  EXPECT_EQ(list.count(), 5000);
  EXPECT_EQ(drive::rowText(&list, 10), QStringLiteral("11"));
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

// The long list places, paints, scrolls and moves like a list view of uniform rows over the same rows:
// lists shorter and longer than the viewport, a row wider than the list, after keys, clicks, wheel turns and
// rows made current by the program.
TEST(LongList, BehavesAsAListViewOfUniformRows) {
  struct Case {
    int rows;
    QSize size;
  };
  const Case cases[] = {{0, {200, 120}}, {1, {200, 120}}, {7, {200, 120}}, {40, {200, 121}}, {5000, {160, 95}}};
  auto text = [](int r) {
    return r == 3 ? QStringLiteral("★  501 事业支出—基本支出—工资福利支出—基本工资和津贴补贴") : QStringLiteral("行 %1").arg(r);
  };
  struct Step {
    std::string state;
    QImage image;
  };
  // The same user's steps on a list, each step's outcome: current row, scroll bars, hits, rows' places, pixels.
  auto run = [&](QListView& v, int rows, QSize size) {
    std::vector<Step> steps;
    v.resize(size);
    v.show();
    v.activateWindow();
    v.setFocus();
    auto note = [&] {
      QApplication::processEvents();
      std::ostringstream out;
      out << "current " << v.currentIndex().row();
      for (const QScrollBar* bar : {v.verticalScrollBar(), v.horizontalScrollBar()}) {
        out << " bar " << bar->value() << "/" << bar->maximum() << " page " << bar->pageStep() << " step "
            << bar->singleStep() << (bar->isVisible() ? " shown" : " hidden");
      }
      for (const QPoint p : {QPoint(2, 2), QPoint(150, 40), QPoint(5, 90), QPoint(100, 119)}) {
        out << " at " << p.x() << "," << p.y() << ": " << v.indexAt(p).row();
      }
      for (int r : {0, 3, rows / 2, rows - 1}) {
        const QRect rect = v.visualRect(v.model()->index(r, 0));
        out << " row " << r << " " << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height();
      }
      steps.push_back({out.str(), v.grab().toImage()});
    };
    note();
    for (int key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_Up, Qt::Key_End,
                    Qt::Key_PageUp, Qt::Key_Right, Qt::Key_Left, Qt::Key_PageUp, Qt::Key_Home}) {
      QTest::keyClick(&v, Qt::Key(key));
      note();
    }
    for (const QPoint p : {QPoint(20, 30), QPoint(20, 100), QPoint(150, 5)}) {
      QTest::mouseClick(v.viewport(), Qt::LeftButton, Qt::NoModifier, p);
      note();
    }
    for (const int delta : {-120, -360, 120}) {
      QWheelEvent wheel(QPointF(20, 20), v.viewport()->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, delta),
                        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(v.viewport(), &wheel);
      note();
    }
    if (rows > 10) {
      for (int r : {rows - 1, 2, rows / 2}) {
        v.setCurrentIndex(v.model()->index(r, 0));
        note();
      }
      for (auto hint : {QAbstractItemView::PositionAtCenter, QAbstractItemView::PositionAtBottom,
                        QAbstractItemView::PositionAtTop}) {
        v.scrollTo(v.model()->index(rows / 3, 0), hint);
        note();
      }
      v.resize(size + QSize(0, 37));
      note();
    }
    v.hide();
    return steps;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rows << " rows");
    LongListView own;
    own.fill(c.rows, text);
    const std::vector<Step> ownSteps = run(own, c.rows, c.size);

    LazyListModel model;
    model.reset(c.rows, text);
    QListView plain;
    plain.setUniformItemSizes(true);
    plain.setSelectionMode(QAbstractItemView::SingleSelection);
    plain.setModel(&model);
    const std::vector<Step> plainSteps = run(plain, c.rows, c.size);

    ASSERT_EQ(ownSteps.size(), plainSteps.size());
    for (size_t i = 0; i < ownSteps.size(); ++i) {
      EXPECT_EQ(ownSteps[i].state, plainSteps[i].state) << "step " << i;
      EXPECT_TRUE(ownSteps[i].image == plainSteps[i].image) << "step " << i << ": " << ownSteps[i].state;
    }
  }
}

// Rows fitted to the list's width show their titles as whole::shortenedRow makes them for the width they are
// shown at, again after a resize; a key typed in the list finds the row a list of those shown texts finds, also
// where the keys run into a shortened title, past its "…", or match no row.
TEST(LongList, TitledRowsShowFittedToTheWidthAndKeysFindWhatIsShown) {
  const int rows = 300;
  auto row = [](int r) {
    const QString code = QStringLiteral("50%1").arg(100 + r);
    // Every third row of a short title that shows whole; the others end with the own name after long parents.
    const QString title = r % 3 == 0 ? QStringLiteral("备用%1").arg(r)
                                     : QStringLiteral("事业支出-基本支出（人员与公用）-在职教职工津贴%1").arg(r);
    return TitledRow{code.leftJustified(8, QLatin1Char(' ')), title};
  };
  LongListView list;
  list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list.fillTitled(rows, row);
  list.resize(200, 120);
  list.show();
  QApplication::processEvents();
  auto shownTexts = [&] {
    QStringList texts;
    for (int r = 0; r < rows; ++r) {
      const TitledRow t = row(r);
      texts << whole::shortenedRow(&list, t.lead, t.title, t.separator);
    }
    return texts;
  };
  auto expectShown = [&] {
    const QStringList texts = shownTexts();
    for (int r : {0, 1, 2, 150, rows - 1}) EXPECT_EQ(drive::rowText(&list, r), texts[r]) << r;
  };
  expectShown();
  ASSERT_NE(drive::rowText(&list, 1), row(1).lead + row(1).title);  // shortened at this width
  list.resize(900, 120);
  QApplication::processEvents();
  EXPECT_EQ(drive::rowText(&list, 1), row(1).lead + row(1).title);  // whole at this one
  list.resize(260, 120);
  QApplication::processEvents();
  expectShown();

  // The same keys in a plain list of the shown texts.
  QStringListModel shownModel(shownTexts());
  QListView plain;
  plain.setModel(&shownModel);
  const QString shortened = shownTexts()[4];
  const qsizetype cut = shortened.indexOf(QChar(0x2026));
  ASSERT_GT(cut, 8);  // a parent's name shortened, not gone
  const QString keys[] = {QStringLiteral("5"),  QStringLiteral("50104"), QStringLiteral("501"),
                          QStringLiteral("9"),  row(4).lead + row(4).title.left(4), shortened.left(cut + 1),
                          row(3).lead + QStringLiteral("备用"), QStringLiteral("50"),
                          QStringLiteral("50101")};  // a row above the current one: the search wraps to the top
  for (const QString& typed : keys) {
    SCOPED_TRACE(typed.toStdString());
    for (QListView* v : {static_cast<QListView*>(&list), &plain}) {
      v->keyboardSearch(QString());  // a new search
      v->setCurrentIndex(v->model()->index(2, 0));
      v->keyboardSearch(typed);
    }
    EXPECT_EQ(list.currentIndex().row(), plain.currentIndex().row());
  }
}
