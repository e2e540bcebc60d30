// vorn15: the window, its activation for each command, the choosers of the detail lists and the stock
// ledger with their order tables, and the exits of those two screens.
#include "inventory/reports_window.h"

#include "common/events.h"
#include "common/file_guard.h"
#include "common/geometry.h"
#include "common/list_box.h"
#include "common/long_list.h"
#include "common/numbers.h"
#include "inventory/report_parts.h"
#include "inventory/window_parts.h"
#include "store/globals.h"

using namespace window_parts;
using report_parts::title;

namespace {

constexpr int FrameLeft = 120;
constexpr int FrameTop = 120;
constexpr int MainWidth = 11880;
constexpr int FrameHeight = 7200;
constexpr int ChooserLeft = FrameLeft + MainWidth + 120;
constexpr int ChooserWidth = 2280;

QLabel* chooserPrompt(QWidget* parent) { return captionLabel(parent, QStringLiteral("点击选择："), 120, 240, 1800); }

}  // namespace

InventoryReportsWindow::InventoryReportsWindow() : Window(QStringLiteral("vorn15")) {
  setWindowTitle(QStringLiteral("进销存管理"));
  resize(twipsToPixels(ChooserLeft + ChooserWidth + 120), twipsToPixels(FrameTop + FrameHeight + 120));
  buildCategoryScreen();
  buildSummaryScreen();
  buildDetailScreen();
  buildLedgerScreen();
}

InventoryReportsWindow& vorn15() { return windowInstance<InventoryReportsWindow>(); }

void InventoryReportsWindow::buildDetailScreen() {
  fm3 = frame(this, "fm3", FrameLeft, FrameTop, MainWidth, FrameHeight);
  dq13 = named(title(fm3, QString(), 4200, 4200), "dq13");
  const auto h = report_parts::header(fm3, QStringLiteral("单位：元 "), "dq16", "dq14", "dq15");
  dq16 = h.unit;
  dq14 = h.year;
  dq15 = h.month;
  buildDetailGrid();
  dq[22] = named(captionLabel(fm3, QString(), 8400, 1000 - 480, 3300), "dq22");
  dq[23] = named(captionLabel(fm3, QString(), 240, 6240, 6000), "dq23");
  an3 = button(fm3, "an3", QStringLiteral("退 出"), 10200, 6600, 1215);

  Fm33 = frame(this, "Fm33", ChooserLeft, FrameTop, ChooserWidth, FrameHeight);
  chooserPrompt(Fm33);
  bk3 = named(new QListWidget(Fm33), "bk3");
  placeTwips(bk3, 120, 600, ChooserWidth - 240, 5400);
  dy3 = button(Fm33, "dy3", QStringLiteral("打印明细表 "), 120, 6600, ChooserWidth - 240);

  ev::onClick(bk3, [this] { bk3_Click(); });
  ev::onChange(gd3, [this] { gd3_Change(); });
  ev::onClick(dy3, [this] { dy3_Click(); });
  ev::onClick(an3, [this] { an3_Click(); });
}

void InventoryReportsWindow::buildLedgerScreen() {
  fm4 = frame(this, "fm4", FrameLeft, FrameTop, MainWidth, FrameHeight);
  title(fm4, QStringLiteral("存货明细账"), 4800, 3000);
  const auto h = report_parts::header(fm4, QStringLiteral("单位：元 、"), "eq17", "eq1", "eq16");
  eq17 = h.unit;
  eq1 = h.year;
  eq16 = h.month;
  eq6 = named(captionLabel(fm4, QString(), 10800, 720, 900), "eq6");
  captionLabel(fm4, QStringLiteral("存货编码:"), 240, 1080, 1000);
  captionLabel(fm4, QStringLiteral("存货名称:"), 3000, 1080, 1000);
  captionLabel(fm4, QStringLiteral("规格型号:"), 7200, 1080, 1000);
  buildLedgerGrid();
  captionLabel(fm4, QStringLiteral("注:存货成本采用加权平均法(含估价入库)"), 240, 6240, 6000);
  an4 = button(fm4, "an4", QStringLiteral("退 出"), 10200, 6600, 1215);

  fm44 = frame(this, "fm44", ChooserLeft, FrameTop, ChooserWidth, FrameHeight);
  chooserPrompt(fm44);
  bk4 = named(new QListView(fm44), "bk4");
  placeTwips(bk4, 120, 600, ChooserWidth - 240, 5400);
  bk4->setUniformItemSizes(true);
  bk4->setModel(&ItemCodes);
  dy4 = button(fm44, "dy4", QStringLiteral("打印明细账"), 120, 6600, ChooserWidth - 240);

  ev::onClick(bk4, [this] { bk4_Click(); });
  ev::onClick(dy4, [this] { dy4_Click(); });
  ev::onClick(an4, [this] { an4_Click(); });
}

void InventoryReportsWindow::Form_Activate() {
  Tables.DetailPickCode = 0;
  Tables.AllRowFlag = 0;
  switch (G().CommandCode) {
    case 642: openCategorySummary(); break;
    case 643:
    case 647:
    case 693:
    case 697: openSalesIssueSummary(); break;
    case 644:
    case 645:
    case 648: openDetailList(); break;
    case 646: openStockLedger(); break;
    default: break;
  }
}

// Every activation builds its screen from the files again: the month's lines, orders and lists go while hidden.
void InventoryReportsWindow::releaseReadRecords() {
  ItemCodes.reset(0, {});
  Tables = stock::ReportTables();
  Detail = stock::DetailList();
  Ledger = stock::StockLedger();
}

void InventoryReportsWindow::openDetailList() {
  const Globals& g = G();
  const int code = g.CommandCode;
  fm3->show();
  Fm33->show();
  dq14->setText(QString::number(g.InventoryYear));
  dq15->setText(QString::number(g.InventoryMonth));
  dq16->setText(g.UnitName);

  struct Heads {
    const char* title;
    const char* h[11];  // dq1 .. dq9, dq17, dq18
    const char* note;
  };
  static const Heads receipts = {"入库明细表",
                                 {"单据号", "存货编码", "  名 称", "规格 型号", "单位", "", "", "", "", " ", " "},
                                 ""};
  static const Heads sales = {"销售明细表",
                              {"单据号", "存货编码", "  名 称", "规格 型号", "单位", "  数量", "销项增值税",
                               " 销售单价", " 结算货款(含其他费用)", "  出库成本", "  进销差价"},
                              "注:成本价采用加权平均法(含估价入库)"};
  static const Heads issues = {"领用明细表",
                               {"单据号", "存货编码", "  名 称", "规格 型号", "单位", "  数量", " 成本价",
                                " 结算单价", "  结算货款", "  出库成本", "  进销差价"},
                               "注:成本价采用加权平均法(含估价入库)"};
  const Heads& h = code == 644 ? receipts : code == 645 ? sales : issues;
  dq13->setText(QString::fromUtf8(h.title));
  const int columns[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 17, 18};
  for (size_t i = 0; i < std::size(columns); ++i) {
    // The receipt kinds set the heads over their figures when a kind is picked.
    if (code == 644 && (columns[i] == 6 || columns[i] == 7 || columns[i] == 9)) continue;
    dq[size_t(columns[i])]->setText(QString::fromUtf8(h.h[i]));
  }
  dq[22]->clear();
  dq[23]->setText(QString::fromUtf8(h.note));

  stock::buildDetailChooser(Tables, code);
  QStringList entries;
  const int shown = code == 644 ? Tables.EntryCount - 1 : Tables.EntryCount;
  for (int k = 1; k <= shown; ++k) entries << Tables.EntryNames[size_t(k)];
  fillList(bk3, entries);
  stock::buildDetailOrders(Tables);
  // The screen opens on the first entry's list.
  if (bk3->count() > 0) bk3->setCurrentRow(0);
}

void InventoryReportsWindow::openStockLedger() {
  const Globals& g = G();
  fm4->show();
  fm44->show();
  eq1->setText(QString::number(g.InventoryYear));
  eq16->setText(QString::number(g.InventoryMonth));
  eq17->setText(g.UnitName);
  Ledger = stock::StockLedger();  // nothing picked yet: nothing to print
  stock::buildLedgerOrders(Tables);
  // Entry m of the chooser is the item code at m + 1 of ItemCodeTable, without its blanks.
  ItemCodes.reset(Tables.ItemEntryCount - 1,
                  [this](int row) { return Tables.ItemCodeTable[size_t(row) + 1].text(); });
}

void InventoryReportsWindow::an4_Click() {
  ItemCodes.reset(0, {});
  clearLedgerScreen();
  leave({fm4, fm44});
}

void InventoryReportsWindow::leave(std::initializer_list<QFrame*> frames) {
  for (QFrame* f : frames) f->hide();
  hideWindow(*this);
  returnToMainWindow();
}
