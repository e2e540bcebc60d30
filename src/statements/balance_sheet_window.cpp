#include "statements/balance_sheet_window.h"

#include <QFont>
#include <QFrame>

#include "common/controls.h"
#include "common/events.h"
#include "common/geometry.h"
#include "common/numbers.h"
#include "common/text_box.h"
#include "common/placed_controls.h"
#include "common/whole_text.h"
#include "statements/statement_controls.h"

using namespace statements;

namespace {

constexpr int Lefts[] = {0, 0, 840, 2640, 4200, 5760, 6600, 8640, 10200};
constexpr int Widths[] = {0, 855, 1815, 1575, 1575, 855, 2055, 1575, 1575};
// What a column's cells take: a code as its line keeps it after three blanks, a name; a formula no more than its
// cell shows (0), a longer stored one shown from its start. The opening figures (columns 3 and 7) are amounts of the
// books as the sheet prints them, in 13 places: the year's openings the program takes from the books, up to
// 9999999999.99, are typed back.
constexpr int TypedLimits[] = {0, 8, 11, 0, 0, 5, 12, 0, 0};
constexpr Figures SheetAmount{10, 2, 13};
bool isOpening(int c) { return c == 3 || c == 7; }
const QStringList& helpLines() {
  static const QStringList lines = {
      QStringLiteral("     可在本页进行如下操作：        "),
      QStringLiteral("1.\"期末数\"相应行次输入一级账户"),
      QStringLiteral("的编码,在一级账户编码前加+号, "),
      QStringLiteral("其数额由一级及其二级账户余额"),
      QStringLiteral("的方向确定. 在一级账户编码"),
      QStringLiteral("前加#号, 则不计账户余额方向."),
      QStringLiteral("2. 输入二级账户的编码,在账户"),
      QStringLiteral("编码前加小数点,其数额按所输入"),
      QStringLiteral("二级账户余额确定."),
      QStringLiteral("3. 以上输入中间不能留空."),
      QStringLiteral("4. 若未从年初开始使用,可直接"),
      QStringLiteral("输入年初数.年初数及部分项目"),
      QStringLiteral("名称可修改."),
  };
  return lines;
}

}  // namespace

BalanceSheetWindow::BalanceSheetWindow() : Window(QStringLiteral("vorn12")) {
  setWindowTitle(QStringLiteral("会计账务管理"));
  setFixedSize(twipsToPixels(12375), twipsToPixels(8775));
  frame = new QFrame(this);
  placeTwips(frame, 120, 120, 12135, 8535);

  bq9 = label(frame, "bq9", QStringLiteral("资 产 负 债 表"), 4880, 0, 1815, 255);
  QFont title(QStringLiteral("宋体"));
  title.setPointSizeF(12);
  title.setBold(true);
  bq9->setFont(title);
  bq10 = label(frame, "bq10", QStringLiteral("编制单位："), 0, 240, 975, 255);
  bq11 = label(frame, "bq11", QString(), 960, 240, 3135, 225);
  bq12 = label(frame, "bq12", QString(), 4920, 270, 1695, 225);
  bq13 = label(frame, "bq13", QStringLiteral("单位：元"), 10320, 240, 1095, 255);
  const QString heads[] = {QString(), QStringLiteral(" 科目编号"), QStringLiteral("     資产部类"), QStringLiteral("　　　年初数"),
                           QStringLiteral("　　　期末数"), QStringLiteral(" 科目编号"), QStringLiteral("负债部类"),
                           QStringLiteral("　　　年初数"), QStringLiteral("　　　期末数")};
  QLabel** headLabels[] = {nullptr, &bq1, &bq2, &bq3, &bq4, &bq5, &bq6, &bq7, &bq8};
  for (int c = 1; c <= 8; ++c) {
    *headLabels[c] = label(frame, qPrintable(QStringLiteral("bq%1").arg(c)), heads[c], Lefts[c], 480, Widths[c], 255);
    (*headLabels[c])->setFrameShape(QFrame::Box);
    (*headLabels[c])->setIndent(0);  // the heads bring their own leading blanks
  }

  for (int c = 1; c <= 8; ++c)
    for (int g = 1; g <= GridRows; ++g) {
      auto* e = named(new TextBox(frame), indexedName(qPrintable(QStringLiteral("wb%1").arg(c)), g));
      placeTwips(e, Lefts[c], 720 + 240 * (g - 1), Widths[c], 270);
      if (isOpening(c))
        limitTyping(e, SheetAmount);
      else
        limitTyping(e, TypedLimits[c] > 0 ? TypedLimits[c] : whole::charactersShown(e, QLatin1Char('9')));
      if (c % 4 == 0 || c % 4 == 3) e->setToolTip(QStringLiteral("回车键确认"));
      wb[size_t(c)][size_t(g)] = e;
      ev::onKeyDown(e, [this](int& key, int) {
        if (key == ev::KeyReturn) an3->setFocus();
      });
      ev::onLostFocus(e, [this, c] { storeColumn(c); });
    }

  gd = named(new QScrollBar(Qt::Vertical, frame), QStringLiteral("gd"));
  placeTwips(gd, 11760, 480, 255, 6735);
  gd->setRange(FirstValue, LastValue);
  gd->setSingleStep(1);
  gd->setPageStep(5);
  ev::onChange(gd, [this] { gd_Change(); });

  bq15 = named(new QListWidget(frame), QStringLiteral("bq15"));
  placeTwips(bq15, 7400, 7020, 2860, 1500);  // below the grid, beside the signatures: no cell under it
  bq15->addItems(helpLines());

  Label3 = label(frame, "Label3", QStringLiteral("单位负责人："), 120, 7920, 1095, 255);
  Label4 = label(frame, "Label4", QStringLiteral("财务负责人："), 2160, 7920, 1095, 255);
  Label5 = label(frame, "Label5", QStringLiteral("复核："), 4320, 7920, 615, 255);
  Label6 = label(frame, "Label6", QStringLiteral("制表："), 6000, 7920, 615, 255);
  // Each box stands clear after its label's text.
  addSignatureBoxes(*this, frame, {1230, 3270, 4890, 6570}, 7920);

  addStatementButtons(*this, frame, 10320, 7080, 120, 8250, 9600);
}

BalanceSheetWindow& vorn12() { return windowInstance<BalanceSheetWindow>(); }
