#include "statements/summary_window.h"

#include <QFont>

#include "common/amount_text.h"
#include "common/controls.h"
#include "common/events.h"
#include "common/geometry.h"
#include "common/long_list.h"
#include "common/numbers.h"
#include "common/print_confirmation.h"
#include "common/placed_controls.h"
#include "common/whole_text.h"
#include "platform/print_device.h"
#include "statements/summary_tables_print.h"
#include "store/globals.h"

using namespace summary;

Window& vorn9() { return windowInstance<SummaryWindow>(); }

namespace {

QPushButton* button(QWidget* parent, const char* name, const QString& text, int left, int top) {
  return button(parent, QString::fromLatin1(name), text, left, top, 1215, 420);
}

// The account or unit table: code, name and six amount columns.
constexpr int CodeLeft = 240, CodeWidth = 900, NameLeft = 1140, NameWidth = 2100;
constexpr int AmountLeft = 3240, AmountWidth = 1470;
constexpr int HeadTop = 1260, SubHeadTop = 1560, RowTop = 1860, RowStep = 255, TotalsTop = 6780;
// Screen widths of the six amount columns: the two debit balances 15, the rest 16.
constexpr std::array<int, 6> AmountWidths = {15, 16, 16, 16, 15, 16};

// The managed-item table: item, debit, credit, net, accumulated net.
constexpr std::array<int, 5> ItemLefts = {3600, 5500, 7000, 8500, 10200};
constexpr std::array<int, 5> ItemWidths = {1900, 1500, 1500, 1700, 1700};
constexpr int ItemHeadTop = 1260, ItemRowTop = 1620, ItemRowStep = 300, ItemTotalsTop = 5040;
constexpr int ItemAmount = 13;

int amountLeft(int k) { return AmountLeft + AmountWidth * k; }

// A row's net or accumulated net: empty when zero to the cent.
QString rowBalance(double x) { return ToCents(x) == 0 ? QString() : sidedAmount(x, ItemAmount); }

}  // namespace

SummaryWindow::SummaryWindow() : Window(QStringLiteral("vorn9")) {
  setWindowTitle(QStringLiteral("会计账务管理"));
  setFixedSize(twipsToPixels(12600), twipsToPixels(8200));
  setFont(songti(9));
  buildTable();
  buildFrame();
  Fm1->hide();
}

void SummaryWindow::buildTable() {
  bq29 = label(this, QStringLiteral("bq29"), QString(), 0, 120, 12600, 450);
  bq29->setFont(songti(16, true));
  bq29->setAlignment(Qt::AlignCenter);
  bq30 = label(this, QStringLiteral("bq30"), QString(), 7800, 600, 4200, 300);
  bq27 = label(this, QStringLiteral("bq27"), QString(), 360, 900, 4200, 300);
  bq26 = label(this, QStringLiteral("bq26"), QString(), 5100, 900, 600, 300);
  bq26->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label(this, QStringLiteral("Label1"), QStringLiteral("年"), 5730, 900, 270, 300);
  bq28 = label(this, QStringLiteral("bq28"), QString(), 6000, 900, 330, 300);
  bq28->setAlignment(Qt::AlignCenter);
  label(this, QStringLiteral("Label2"), QStringLiteral("月"), 6330, 900, 270, 300);
  label(this, QStringLiteral("Label3"), QStringLiteral("单位：元"), 10800, 900, 1200, 300);

  auto box = [this](const QString& name, int left, int top, int width, int height, const QString& text = QString()) {
    QLabel* l = label(this, name, text, left, top, width, height);
    l->setFrameShape(QFrame::Box);
    return l;
  };
  bq9 = box(QStringLiteral("bq9"), CodeLeft, HeadTop, CodeWidth + NameWidth, 600);
  bq9->setAlignment(Qt::AlignCenter);
  bq10 = box(QStringLiteral("bq10"), amountLeft(0), HeadTop, 2 * AmountWidth, 300, QStringLiteral("            期初余额"));
  bq19 = box(QStringLiteral("bq19"), amountLeft(2), HeadTop, 2 * AmountWidth, 300, QStringLiteral("            本期发生额"));
  bq23 = box(QStringLiteral("bq23"), amountLeft(4), HeadTop, 2 * AmountWidth, 300, QStringLiteral("            期末余额"));
  const std::array<std::pair<const char*, const char*>, 6> subHeads = {{{"bq17", "    借方"}, {"bq18", "     贷方"},
                                                                        {"bq21", "     借方"}, {"bq22", "     贷方"},
                                                                        {"bq24", "    借方"}, {"bq25", "     贷方"}}};
  for (int k = 0; k < 6; ++k)
    box(QString::fromLatin1(subHeads[size_t(k)].first), amountLeft(k), SubHeadTop, AmountWidth, 300,
        QString::fromUtf8(subHeads[size_t(k)].second));

  for (int r = 1; r <= GridRows; ++r) {
    const int top = RowTop + RowStep * (r - 1);
    bq1[size_t(r)] = box(indexedName("bq1", r), CodeLeft, top, CodeWidth, RowStep);
    bq2[size_t(r)] = box(indexedName("bq2", r), NameLeft, top, NameWidth, RowStep);
    const std::array cells = {&bq3, &bq4, &bq5, &bq6, &bq7, &bq8};
    for (size_t k = 0; k < 6; ++k) {
      const QByteArray name = QByteArray("bq") + QByteArray::number(k + 3);
      (*cells[k])[size_t(r)] = box(indexedName(name.constData(), r), amountLeft(int(k)), top, AmountWidth, RowStep);
      (*cells[k])[size_t(r)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
  }
  bq20 = box(QStringLiteral("bq20"), CodeLeft, TotalsTop, CodeWidth + NameWidth, 300, QStringLiteral("      合    计"));
  QLabel** totals[6] = {&bq11, &bq12, &bq13, &bq14, &bq15, &bq16};
  for (int k = 0; k < 6; ++k)
  {
    *totals[k] = box(QStringLiteral("bq%1").arg(11 + k), amountLeft(k), TotalsTop, AmountWidth, 300);
    (*totals[k])->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }

  gd = named(new QScrollBar(Qt::Vertical, this), QStringLiteral("gd"));
  placeTwips(gd, amountLeft(6), RowTop, 255, RowStep * GridRows);
  grid_ = std::make_unique<ScrollGrid>(gd, GridRows, [this](int first) { gd_Change(first); });
  dy1 = button(this, "dy1", QStringLiteral("打 印"), 8400, 7440);
  an1 = button(this, "an1", QStringLiteral("退 出"), 10200, 7440);
  ev::onClick(dy1, [this] { dy1_Click(); });
  ev::onClick(an1, [this] { an1_Click(); });
}

void SummaryWindow::buildFrame() {
  Fm1 = named(new QFrame(this), QStringLiteral("Fm1"));
  placeTwips(Fm1, 0, 0, 12600, 8200);
  Fm1->setAutoFillBackground(true);
  label(Fm1, QStringLiteral("Label4"), QStringLiteral("点击查阅管理账户:"), 360, 360, 3000, 300);
  Li1 = named(new QListWidget(Fm1), QStringLiteral("Li1"));
  placeTwips(Li1, 360, 660, 3000, 6600);
  Li1->setUniformItemSizes(true);
  ev::onClick(Li1, [this] { Li1_Click(); });
  QLabel* title = label(Fm1, QStringLiteral("Label5"), QStringLiteral("管理项目汇总表"), 3600, 240, 8400, 450);
  title->setFont(songti(16, true));
  title->setAlignment(Qt::AlignCenter);
  label(Fm1, QStringLiteral("Label6"), QStringLiteral(" 账户："), 3600, 900, 700, 300);
  wq5 = label(Fm1, QStringLiteral("wq5"), QString(), 4300, 900, 2400, 300);
  wq9 = label(Fm1, QStringLiteral("wq9"), QString(), 7000, 900, 600, 300);
  wq9->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label(Fm1, QStringLiteral("Label7"), QStringLiteral("年"), 7630, 900, 270, 300);
  wq10 = label(Fm1, QStringLiteral("wq10"), QString(), 7900, 900, 330, 300);
  wq10->setAlignment(Qt::AlignCenter);
  label(Fm1, QStringLiteral("Label8"), QStringLiteral("月"), 8230, 900, 270, 300);
  label(Fm1, QStringLiteral("Label9"), QStringLiteral("单位：元"), 10800, 900, 1200, 300);

  auto box = [this](const QString& name, int k, int top, const QString& text = QString()) {
    QLabel* l = label(Fm1, name, text, ItemLefts[size_t(k)], top, ItemWidths[size_t(k)], ItemRowStep);
    l->setFrameShape(QFrame::Box);
    return l;
  };
  const std::array<const char*, 5> heads = {"项 目", "借方数", "贷方数 ", "本期净发生额", "累计净发生额"};
  for (int k = 0; k < 5; ++k) box(QStringLiteral("Label%1").arg(10 + k), k, ItemHeadTop, QString::fromUtf8(heads[size_t(k)]))
                                  ->setAlignment(Qt::AlignCenter);
  for (int r = 1; r <= ItemGridRows; ++r) {
    const int top = ItemRowTop + ItemRowStep * (r - 1);
    wq1[size_t(r)] = box(indexedName("wq1", r), 0, top);
    wq2[size_t(r)] = box(indexedName("wq2", r), 1, top);
    wq3[size_t(r)] = box(indexedName("wq3", r), 2, top);
    wq4[size_t(r)] = box(indexedName("wq4", r), 3, top);
    lq4[size_t(r)] = box(indexedName("lq4", r), 4, top);
  }
  box(QStringLiteral("Label15"), 0, ItemTotalsTop, QStringLiteral("合 计"))->setAlignment(Qt::AlignCenter);
  wq6 = box(QStringLiteral("wq6"), 1, ItemTotalsTop);
  wq7 = box(QStringLiteral("wq7"), 2, ItemTotalsTop);
  wq8 = box(QStringLiteral("wq8"), 3, ItemTotalsTop);
  lq5 = box(QStringLiteral("lq5"), 4, ItemTotalsTop);
  gd1 = named(new QScrollBar(Qt::Vertical, Fm1), QStringLiteral("gd1"));
  placeTwips(gd1, ItemLefts[4] + ItemWidths[4], ItemRowTop, 255, ItemRowStep * ItemGridRows);
  itemGrid_ = std::make_unique<ScrollGrid>(gd1, ItemGridRows, [this](int first) { gd1_Change(first); });
  dy2 = button(Fm1, "dy2", QStringLiteral("打  印"), 8400, 7440);
  an2 = button(Fm1, "an2", QStringLiteral("退  出"), 10200, 7440);
  ev::onClick(dy2, [this] { dy2_Click(); });
  ev::onClick(an2, [this] { an2_Click(); });
}

// ---------------------------------------------------------------------------------------------
// The account and unit tables.

void SummaryWindow::Form_Activate() {
  const Globals& g = G();
  const int command = g.CommandCode;
  bq26->setText(QString::number(g.CurrentYear));
  bq28->setText(QString::number(g.CurrentMonth));
  clearTable();
  if (command == ItemTable) {
    Fm1->show();
    Fm1->raise();
    wq9->setText(QString::number(g.CurrentYear));
    wq10->setText(QString::number(g.CurrentMonth));
    clearItems();
    Managed = readManagedData();
    QStringList entries;
    entries.reserve(int(Managed.accounts.size()));
    for (const ManagedAccount& a : Managed.accounts) entries << managedListEntry(a);
    fillLongList(Li1, entries);
    return;
  }
  Fm1->hide();
  whole::show(bq27, g.UnitName);
  bq30->clear();
  switch (command) {
    case AccountTable:
      whole::show(bq29, QStringLiteral("总分类账户本期发生额及余额对照表"));
      break;
    case LevelTwoTable:
    case LevelThreeTable:
      whole::show(bq29, Trim(g.SelectedAccountName) + QStringLiteral("分类账户本期发生额及余额对照表"));
      break;
    case UnitTable:
      whole::show(bq29, QStringLiteral("    应收应付管理单位汇总表"));
      break;
    default:
      return;
  }
  bq9->setText(command == UnitTable ? QStringLiteral("单位编码及名称") : QStringLiteral("账户编码及名称"));
  Table = command == UnitTable ? unitTable() : accountTable(command, g.SelectedAccountCode);
  if (command == LevelThreeTable)
    whole::show(bq30, QStringLiteral("总账账户:") + Trim(Table.HeaderAccountCode) + Trim(Table.HeaderAccountName));
  QLabel* totals[6] = {bq11, bq12, bq13, bq14, bq15, bq16};
  for (size_t k = 0; k < 6; ++k) whole::show(totals[k], AmountTextOrBlank(Table.totals[k], AmountWidths[k]));
  gd->setValue(0);
  grid_->setLineCount(int(Table.rows.size()));
}

void SummaryWindow::gd_Change(int firstRow) {
  const auto cells = std::array{&bq3, &bq4, &bq5, &bq6, &bq7, &bq8};
  for (int r = 1; r <= GridRows; ++r) {
    const size_t row = size_t(firstRow + r - 2);
    const bool shown = row < Table.rows.size();
    whole::show(bq1[size_t(r)], shown ? Table.code(row) : QString());
    whole::show(bq2[size_t(r)], shown ? Table.name(row) : QString());
    for (size_t k = 0; k < 6; ++k)
      whole::show((*cells[k])[size_t(r)], shown ? AmountTextOrBlank(Table.rows[row].amounts[k], AmountWidths[k]) : QString());
  }
}

void SummaryWindow::clearTable() {
  Table = {};
  grid_->setLineCount(0);
  for (QLabel* l : {bq11, bq12, bq13, bq14, bq15, bq16}) l->clear();
}

void SummaryWindow::dy1_Click() {
  const Globals& g = G();
  if (!PrintConfirmation(QStringLiteral("发生额及余额对照表"), false, Answer::Yes)) return;
  double titleX = 0;
  setPrintJobName(summaryTitle(g.CommandCode, g.SelectedAccountName, titleX));
  printSummaryTable(Printer(), g.CommandCode, Table, g.SelectedAccountName, g.UnitName, g.CurrentYear, g.CurrentMonth);
}

void SummaryWindow::an1_Click() {
  clearTable();
  const int command = G().CommandCode;
  // The level-2 and level-3 tables go back to the ledger chooser, which lists its accounts anew.
  windows::showNamed(command == LevelTwoTable || command == LevelThreeTable ? QStringLiteral("vorn5")
                                                                            : QStringLiteral("vorn2"));
}

void SummaryWindow::Form_QueryUnload(bool& cancel) {
  cancel = true;
  if (Fm1->isVisible())
    an2_Click();
  else
    an1_Click();
}

// ---------------------------------------------------------------------------------------------
// The managed-item table.

void SummaryWindow::Li1_Click() {
  const int n = Li1->currentRow();
  if (n < 0) return;
  Items = itemSummary(Managed, n);
  whole::show(wq5, Items.HeaderAccountName);
  whole::show(wq6, AmountTextOrBlank(Items.debitTotal, ItemAmount));
  whole::show(wq7, AmountTextOrBlank(Items.creditTotal, ItemAmount));
  whole::show(wq8, sidedAmount(Items.netTotal, ItemAmount));
  whole::show(lq5, sidedAmount(Items.accumulatedTotal, ItemAmount));
  gd1->setValue(0);
  itemGrid_->setLineCount(int(Items.rows.size()));
}

void SummaryWindow::gd1_Change(int firstRow) {
  for (int r = 1; r <= ItemGridRows; ++r) {
    const size_t row = size_t(firstRow + r - 2);
    if (row >= Items.rows.size()) {
      for (QLabel* l : {wq1[size_t(r)], wq2[size_t(r)], wq3[size_t(r)], wq4[size_t(r)], lq4[size_t(r)]}) l->clear();
      continue;
    }
    const ItemRow& it = Items.rows[row];
    whole::show(wq1[size_t(r)], Items.code(row) + QLatin1Char(' ') + Items.name(row));
    whole::show(wq2[size_t(r)], AmountTextOrBlank(it.debit, ItemAmount));
    whole::show(wq3[size_t(r)], AmountTextOrBlank(it.credit, ItemAmount));
    whole::show(wq4[size_t(r)], rowBalance(it.net));
    whole::show(lq4[size_t(r)], rowBalance(it.accumulated));
  }
}

void SummaryWindow::clearItems() {
  Items = {};
  itemGrid_->setLineCount(0);
  for (QLabel* l : {wq5, wq6, wq7, wq8, lq5}) l->clear();
}

void SummaryWindow::dy2_Click() {
  const Globals& g = G();
  if (!PrintConfirmation(QStringLiteral("管理项目汇总表"), false, Answer::No)) return;
  printItemSummary(Printer(), Items, g.CurrentYear, g.CurrentMonth);
}

void SummaryWindow::an2_Click() {
  fillLongList(Li1, {});
  clearItems();
  Managed = {};
  Fm1->hide();
  windows::showNamed(QStringLiteral("vorn2"));
}
