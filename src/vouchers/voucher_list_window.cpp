#include "vouchers/voucher_list_window.h"

#include <QFont>
#include <QSignalBlocker>
#include <algorithm>

#include "common/controls.h"
#include "common/text_box.h"
#include "common/window.h"
#include "common/amount_in_words.h"
#include "common/amount_text.h"
#include "common/events.h"
#include "common/geometry.h"
#include "common/numbers.h"
#include "common/placed_controls.h"
#include "common/whole_text.h"
#include "store/globals.h"
#include "store/files.h"
#include "vouchers/category_lists.h"

using namespace voucher_list;

namespace {


QLineEdit* box(QWidget* parent, const QString& name, int left, int top, int width, int height = 330) {
  auto* e = named(new TextBox(parent), name);
  e->setReadOnly(true);
  placeTwips(e, left, top, width, height);
  return e;
}

QFont boldFont(const QWidget* w, double points) {
  QFont f = w->font();
  f.setBold(true);
  f.setPointSizeF(points);
  return f;
}

QString number(int n) { return QString::number(n); }

// Amounts of the list: grouped, right-aligned in 14 characters, a zero amount as 0.00.
QString listAmount(double x) { return AmountText(x, 14, AmountStyle::Grouped, ZeroAmount::Shown); }
// Amounts of the view: the same in 13 characters.
QString viewAmount(double x) { return AmountText(x, 13, AmountStyle::Grouped, ZeroAmount::Shown); }

// Columns of the list: left and width in twips, and the heading.
struct Column {
  int left, width;
  const char* heading;
};
constexpr Column ListColumns[12] = {
    {0, 0, ""},
    {60, 360, "月"},
    {420, 360, "日"},
    {780, 720, " 类别"},
    {1500, 720, " 编号"},
    {2220, 2790, "            摘要"},
    {5010, 2400, "        借方科目"},
    {7410, 1500, "      金额"},
    {8910, 2400, "        贷方科目"},
    {11310, 1500, "       金额"},
    {12810, 480, " 笔数"},
    {13290, 750, " 审核"},  // an auditor of four Chinese characters
};
constexpr int ListTop = 1290;
constexpr int ListRowHeight = 300;
constexpr int ViewTop = 600;
constexpr int ViewRowHeight = 390;

// The grid over a table of `lines` lines, shown from its first line with one fill.
void showFromTop(ScrollGrid& grid, int lines) {
  {
    const QSignalBlocker quiet(grid.bar());  // the fill of setLineCount shows the rows
    grid.bar()->setValue(0);
  }
  grid.setLineCount(lines);
}

const QString BrowseHint = QStringLiteral("(点击编号查阅凭证)");
const QString AuditHint = QStringLiteral("(点击编号审核凭证)");

}  // namespace

VoucherListWindow::VoucherListWindow() : Window(QStringLiteral("vorn8")) {
  setWindowTitle(QStringLiteral("会计账务管理"));
  setFixedSize(twipsToPixels(14400), twipsToPixels(9600));
  QFont body(QStringLiteral("宋体"));
  body.setPointSizeF(9);
  setFont(body);
  buildList();
  buildView();
  fm2->hide();
}

void VoucherListWindow::buildList() {
  Fm1 = named(new QFrame(this), QStringLiteral("Fm1"));
  placeTwips(Fm1, 0, 0, 14400, 9600);
  Label14 = named(captionLabel(Fm1, QStringLiteral(" 记账凭证情况表"), 5400, 60, 3600, 480), QStringLiteral("Label14"));
  Label14->setFont(boldFont(Label14, 14));
  wq1 = named(captionLabel(Fm1, QString(), 240, 600, 4800), QStringLiteral("wq1"));
  bq12 = named(captionLabel(Fm1, BrowseHint, 6000, 600, 3000), QStringLiteral("bq12"));
  wq2 = named(captionLabel(Fm1, QString(), 9600, 600, 660), QStringLiteral("wq2"));
  wq2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  wq2->setIndent(3);  // clear of the "年" or "月" after it
  Label15 = named(captionLabel(Fm1, QStringLiteral("年"), 10260, 600, 300), QStringLiteral("Label15"));
  wq3 = named(captionLabel(Fm1, QString(), 10560, 600, 360), QStringLiteral("wq3"));
  wq3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  wq3->setIndent(3);  // clear of the "年" or "月" after it
  Label17 = named(captionLabel(Fm1, QStringLiteral("月"), 10920, 600, 300), QStringLiteral("Label17"));
  Label16 = named(captionLabel(Fm1, QStringLiteral("单位：元 "), 12600, 600, 1200), QStringLiteral("Label16"));

  for (int c = 1; c <= 11; ++c) {
    const Column& col = ListColumns[c];
    headings[size_t(c)] = named(captionLabel(Fm1, QString::fromUtf8(col.heading), col.left, 960, col.width),
                                QStringLiteral("Label%1").arg(c));
  }
  std::array<std::array<QLabel*, ListRows + 1>*, 12> columns = {nullptr, &bq1, &bq2, &bq3, nullptr, &bq5,
                                                                &bq6,    &bq7, &bq8, &bq9, &bq10,   &bq11};
  const char* names[12] = {"", "bq1", "bq2", "bq3", "", "bq5", "bq6", "bq7", "bq8", "bq9", "bq10", "bq11"};
  for (int r = 1; r <= ListRows; ++r) {
    const int top = ListTop + (r - 1) * ListRowHeight;
    for (int c = 1; c <= 11; ++c) {
      const Column& col = ListColumns[c];
      if (c == 4) {
        QLineEdit* w = box(Fm1, QStringLiteral("wb%1").arg(r), col.left, top, col.width, ListRowHeight);
        if (r <= 20) w->setToolTip(QStringLiteral("双击调阅凭证"));
        wb[size_t(r)] = w;
        ev::onMouseUp(w, [this, r](int button, int, int, int) {
          if (button == 1) wb_Click(r);
        });
        continue;
      }
      // The amounts come right-aligned in their 14 characters. An account's title ends a figure's width before the
      // amount after it: a red-ink amount's "-" never reads as a part of its name ("…津贴-99,999,999.99").
      QLabel* l = named(captionLabel(Fm1, QString(), col.left, top, col.width, ListRowHeight), indexedName(names[c], r));
      if (c == 6 || c == 8) l->setContentsMargins(0, 0, l->fontMetrics().horizontalAdvance(QLatin1Char('0')), 0);
      (*columns[size_t(c)])[size_t(r)] = l;
    }
  }
  gd = named(new QScrollBar(Qt::Vertical, Fm1), QStringLiteral("gd"));
  placeTwips(gd, 14040, ListTop, 255, ListRows * ListRowHeight);
  listGrid_ = std::make_unique<ScrollGrid>(gd, ListRows, [this](int first) { showListRows(first); });
  gd->setSingleStep(1);
  gd->setPageStep(12);
  an4 = named(new QPushButton(QStringLiteral("退 出"), Fm1), QStringLiteral("an4"));
  placeTwips(an4, 12600, 8160, 1300, 420);
  ev::onClick(an4, [this] { an4_Click(); });
}

void VoucherListWindow::buildView() {
  fm2 = named(new QFrame(this), QStringLiteral("fm2"));
  placeTwips(fm2, 0, 0, 14400, 9600);
  bb1 = named(captionLabel(fm2, QStringLiteral("记 账 凭 证"), 5400, 120, 3600, 480), QStringLiteral("bb1"));
  bb1->setFont(boldFont(bb1, 16));
  bb1->setAlignment(Qt::AlignCenter);
  bq22 = named(captionLabel(fm2, QString(), 240, 720, 4800), QStringLiteral("bq22"));
  bb2 = named(captionLabel(fm2, QString(), 5400, 720, 660), QStringLiteral("bb2"));
  bb2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  bb2->setIndent(3);  // clear of the "年" or "月" after it
  named(captionLabel(fm2, QStringLiteral("年"), 6060, 720, 300), QStringLiteral("bb19"));
  bb3 = named(captionLabel(fm2, QString(), 6360, 720, 360), QStringLiteral("bb3"));
  bb3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  bb3->setIndent(3);  // clear of the "年" or "月" after it
  named(captionLabel(fm2, QStringLiteral("月"), 6720, 720, 300), QStringLiteral("bb20"));
  ww1 = box(fm2, QStringLiteral("ww1"), 7020, 690, 480);
  named(captionLabel(fm2, QStringLiteral("日"), 7560, 720, 300), QStringLiteral("bb21"));
  named(captionLabel(fm2, QStringLiteral("凭证类别"), 9000, 720, 900), QStringLiteral("bb4"));
  ww2 = box(fm2, QStringLiteral("ww2"), 9900, 690, 900);
  named(captionLabel(fm2, QStringLiteral("凭证编号"), 11000, 720, 900), QStringLiteral("bb5"));
  ww3 = box(fm2, QStringLiteral("ww3"), 11900, 690, 900);

  pz2 = named(new QGroupBox(QStringLiteral("凭证"), fm2), QStringLiteral("pz2"));
  placeTwips(pz2, 120, 1140, 13800, 4260);
  named(captionLabel(pz2, QStringLiteral("序号"), 120, 300, 480), QStringLiteral("xh"));
  named(captionLabel(pz2, QStringLiteral("       摘     要"), 600, 300, 3000), QStringLiteral("bb6"));
  named(captionLabel(pz2, QStringLiteral("科目编码及名称"), 3600, 300, 5400), QStringLiteral("bb7"));
  named(captionLabel(pz2, QStringLiteral("借方金额"), 9000, 300, 1800), QStringLiteral("bb8"));
  named(captionLabel(pz2, QStringLiteral("贷方金额"), 10800, 300, 1800), QStringLiteral("bb9"));
  for (int r = 1; r <= ViewRows; ++r) {
    const int top = ViewTop + (r - 1) * ViewRowHeight;
    xh1[size_t(r)] = named(captionLabel(pz2, QString(), 120, top, 480, 360), indexedName("xh1", r));
    ww4[size_t(r)] = box(pz2, indexedName("ww4", r), 600, top, 3000, 360);
    ww5[size_t(r)] = box(pz2, indexedName("ww5", r), 3600, top, 1000, 360);
    ww8[size_t(r)] = named(captionLabel(pz2, QString(), 4620, top, 2760, 360), indexedName("ww8", r));
    ww8[size_t(r)]->setWordWrap(true);  // a title of three long names takes two lines
    ww9[size_t(r)] = named(captionLabel(pz2, QString(), 7400, top, 1580, 360), indexedName("ww9", r));
    ww6[size_t(r)] = box(pz2, indexedName("ww6", r), 9000, top, 1800, 360);
    ww7[size_t(r)] = box(pz2, indexedName("ww7", r), 10800, top, 1800, 360);
    ww6[size_t(r)]->setAlignment(Qt::AlignRight);
    ww7[size_t(r)]->setAlignment(Qt::AlignRight);
  }
  gg = named(new QScrollBar(Qt::Vertical, pz2), QStringLiteral("gg"));
  placeTwips(gg, 12660, ViewTop, 255, ViewRows * ViewRowHeight);
  viewGrid_ = std::make_unique<ScrollGrid>(gg, ViewRows, [this](int first) { showViewRows(first); });
  gg->setSingleStep(1);
  gg->setPageStep(3);
  const int totalsTop = ViewTop + ViewRows * ViewRowHeight + 60;
  named(captionLabel(pz2, QStringLiteral("           合    计"), 600, totalsTop, 3000), QStringLiteral("bb10"));
  bb12 = named(captionLabel(pz2, QString(), 9000, totalsTop, 1800), QStringLiteral("bb12"));
  bb13 = named(captionLabel(pz2, QString(), 10800, totalsTop, 1800), QStringLiteral("bb13"));
  bb12->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  bb13->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  bb11 = named(captionLabel(pz2, QString(), 600, totalsTop + 390, 8400), QStringLiteral("bb11"));

  const int footTop = 5520;
  named(captionLabel(fm2, QStringLiteral("主管:"), 240, footTop, 600), QStringLiteral("bb14"));
  ww40 = box(fm2, QStringLiteral("ww40"), 840, footTop - 30, 1200);
  named(captionLabel(fm2, QStringLiteral("审核:"), 2280, footTop, 600), QStringLiteral("bb15"));
  ww41 = box(fm2, QStringLiteral("ww41"), 2880, footTop - 30, 1200);
  ww41->setReadOnly(false);
  limitTyping(ww41, 4);  // the auditor's name keeps four Chinese characters
  named(captionLabel(fm2, QStringLiteral("制单:"), 4320, footTop, 600), QStringLiteral("bb16"));
  ww42 = box(fm2, QStringLiteral("ww42"), 4920, footTop - 30, 1200);
  named(captionLabel(fm2, QStringLiteral("出纳:"), 6360, footTop, 600), QStringLiteral("Label12"));
  ww44 = named(captionLabel(fm2, QString(), 6960, footTop, 1200), QStringLiteral("ww44"));
  named(captionLabel(fm2, QStringLiteral("附件"), 8400, footTop, 600), QStringLiteral("bb17"));
  ww43 = box(fm2, QStringLiteral("ww43"), 9000, footTop - 30, 600);
  named(captionLabel(fm2, QStringLiteral("张"), 9660, footTop, 300), QStringLiteral("bb18"));
  bb22 = named(captionLabel(fm2, QStringLiteral("输入审核人姓名点击“审核确认”完成审核删除审核人姓名点击“审核确认”取消审核"), 240, 6060,
                     9600, 600),
               QStringLiteral("bb22"));
  bb22->setWordWrap(true);

  an5 = named(new QPushButton(QStringLiteral("上一张"), fm2), QStringLiteral("an5"));
  an1 = named(new QPushButton(QStringLiteral("下一张"), fm2), QStringLiteral("an1"));
  an6 = named(new QPushButton(QStringLiteral("审核确认"), fm2), QStringLiteral("an6"));
  an2 = named(new QPushButton(QStringLiteral("退 出"), fm2), QStringLiteral("an2"));
  placeTwips(an5, 3000, 6960, 1300, 420);
  placeTwips(an1, 4600, 6960, 1300, 420);
  placeTwips(an6, 6200, 6960, 1300, 420);
  placeTwips(an2, 7800, 6960, 1300, 420);
  ev::onClick(an1, [this] { an1_Click(); });
  ev::onClick(an5, [this] { an5_Click(); });
  ev::onClick(an6, [this] { an6_Click(); });
  ev::onClick(an2, [this] { an2_Click(); });
  ev::onMouseUp(ww41, [this](int button, int, int, int) {
    if (button == 1) ww41_Click();
  });
  setAuditMode(false);
}

void VoucherListWindow::setAuditMode(bool on) {
  an6->setVisible(on);
  ww41->setEnabled(on);
  bb22->setVisible(on);
  bq12->setText(on ? AuditHint : BrowseHint);
}

void VoucherListWindow::Form_Activate() {
  Globals& g = G();
  const RecordBytes chart = RecordBytes::read(ZH_FILE, g.AccountCount - 1);
  Accounts = postableTableOf(chartTextOf(chart.bytes(), chart.count()));

  wq1->setText(g.UnitName);
  wq2->setText(number(g.CurrentYear));
  wq3->setText(number(g.CurrentMonth));
  bq22->setText(g.UnitName);
  setAuditMode(g.CommandCode == 22);

  VoucherList = readVoucherList();
  ListMonth = g.CurrentMonth;
  VoucherListCount = int(VoucherList.size()) + 1;

  clearView();
  showFromTop(*viewGrid_, ViewLineLimit);
  fm2->hide();
  Fm1->show();
  showFromTop(*listGrid_, VoucherListCount - 1);
}

// ---- The list ----

void VoucherListWindow::clearListRows() {
  for (int r = 1; r <= ListRows; ++r) {
    for (auto* column : {&bq1, &bq2, &bq3, &bq5, &bq6, &bq7, &bq8, &bq9, &bq10, &bq11}) (*column)[size_t(r)]->clear();
    wb[size_t(r)]->clear();
  }
}

void VoucherListWindow::showListRows(int firstEntry) {
  clearListRows();
  for (int r = 1; r <= ListRows; ++r) {
    const int position = firstEntry + r - 1;
    if (position < 1 || position > VoucherListCount - 1) break;
    // A row reads the lines it shows.
    const MonthVoucher& entry = VoucherList[size_t(position - 1)];
    const VoucherHead head = readVoucherHead(entry);
    const VoucherRow e = voucherRow(head.lines, head.voucher, ListMonth);
    const VoucherTexts t = voucherTexts(head.lines, head.voucher, e, Accounts);
    const size_t i = size_t(r);
    bq1[i]->setText(number(e.EntryMonth));
    bq2[i]->setText(number(e.EntryDay));
    bq3[i]->setText(e.EntryCategory);
    if (e.EntryNumber != 0) wb[i]->setText(number(e.EntryNumber));
    bq5[i]->setText(t.EntrySummary);
    // An account's title ends with its own name: its parents' names give way first.
    whole::show(bq6[i], whole::shortenedTitle(bq6[i], t.EntryDebitName, t.EntryDebitCode));
    bq7[i]->setText(listAmount(e.EntryDebitAmount));
    whole::show(bq8[i], whole::shortenedTitle(bq8[i], t.EntryCreditName, t.EntryCreditCode));
    bq9[i]->setText(listAmount(e.EntryCreditAmount));
    bq10[i]->setText(number(entry.lines));
    bq11[i]->setText(e.EntryAuditor);
  }
}

// The next showing reads the chart and lists the month again.
void VoucherListWindow::releaseReadRecords() {
  VoucherList = std::vector<MonthVoucher>();
  Accounts = PostableTable();
}

void VoucherListWindow::an4_Click() {
  if (G().CommandCode == 22) setAuditMode(false);
  clearListRows();
  VoucherListCount = 1;
  hideWindow(*this);
  returnToMainWindow();
}

void VoucherListWindow::wb_Click(int row) {
  const int position = listGrid_->lineOfRow(row);
  // A row below the last voucher holds nothing to open.
  if (position < 1 || position > VoucherListCount - 1) return;
  Fm1->hide();
  fm2->show();
  openEntry(position);
}

// ---- The voucher view ----

void VoucherListWindow::openEntry(int position) {
  clearView();
  const MonthVoucher& entry = VoucherList[size_t(position - 1)];
  const VoucherHead head = readVoucherHead(entry);
  const VoucherRow e = voucherRow(head.lines, head.voucher, ListMonth);
  OpenEntry = position;
  OpenFirstRecord = entry.firstRecord;
  OpenLastRecord = entry.lastRecord();
  OpenMonth = e.EntryMonth;
  OpenDay = e.EntryDay;
  OpenCategory = e.EntryCategory;
  OpenNumber = e.EntryNumber;
  ViewDebitTotal = ViewCreditTotal = 0;
  pzc();
}

void VoucherListWindow::pzc() {
  const QString key = categoryKey(OpenCategory);
  ViewLines.clear();
  for (const VoucherLineRecord& r : readVoucherLines(OpenFirstRecord, OpenLastRecord)) {
    const bool belongs = categoryKey(r.VoucherCategory) == key && r.VoucherNumber == OpenNumber;
    if (!belongs) {
      if (ViewLines.empty()) continue;
      break;
    }
    ViewLine l;
    l.ViewLineSummary = r.Summary;
    l.ViewLineCode = r.AccountCode;
    l.ViewLineName = fullName(Accounts, Trim(r.AccountCode));
    l.ViewLineSubLedger = r.SubLedgerName;
    l.ViewLineDebit = r.Debit;
    l.ViewLineCredit = r.Credit;
    ViewLines.push_back(l);
    ViewSupervisor = r.Supervisor;
    ViewAuditor = r.Auditor;
    ViewPreparer = r.Preparer;
    ViewCashier = r.Cashier;
    ViewAttachments = r.Attachments;
    ViewDebitTotal += r.Debit;
    ViewCreditTotal += r.Credit;
  }
  bb2->setText(number(G().CurrentYear));
  bb3->setText(number(OpenMonth));
  ww1->setText(number(OpenDay));
  ww2->setText(Trim(OpenCategory));
  ww3->setText(number(OpenNumber));
  ww40->setText(ViewSupervisor);
  ww42->setText(ViewPreparer);
  ww44->setText(ViewCashier);
  ww43->setText(number(ViewAttachments));
  if (!Trim(ViewAuditor).isEmpty()) ww41->setText(ViewAuditor);
  // Every voucher opens at its first lines, with the bar at the top.
  showFromTop(*viewGrid_, std::max(ViewLineLimit, int(ViewLines.size())));
  pze();
  pzf();
}

void VoucherListWindow::pzd() {
  const Globals& g = G();
  const int line = g.ScratchFlag, row = g.ScratchInt1;
  if (row < 1 || row > ViewRows || line < 1 || line > int(ViewLines.size())) return;
  const ViewLine& l = ViewLines[size_t(line - 1)];
  if (ToCents(l.ViewLineDebit) != 0) ww6[size_t(row)]->setText(viewAmount(l.ViewLineDebit));
  if (ToCents(l.ViewLineCredit) != 0) ww7[size_t(row)]->setText(viewAmount(l.ViewLineCredit));
}

void VoucherListWindow::pze() {
  bb12->setText(viewAmount(ViewDebitTotal));
  bb13->setText(viewAmount(ViewCreditTotal));
}

void VoucherListWindow::pzf() {
  // Words only for a voucher whose signed totals agree to the cent; a red-ink voucher is marked.
  const double amount = ToCents(ViewDebitTotal) == ToCents(ViewCreditTotal) ? ViewDebitTotal : 0.0;
  const QString label = ToCents(amount) < 0 ? QStringLiteral("金额大写：(红字)") : QStringLiteral("金额大写：");
  bb11->setText(label + AmountInWords(amount));
}

void VoucherListWindow::clearViewRows() {
  for (int r = 1; r <= ViewRows; ++r) {
    const size_t i = size_t(r);
    xh1[i]->clear();
    ww4[i]->clear();
    ww5[i]->clear();
    ww6[i]->clear();
    ww7[i]->clear();
    ww8[i]->clear();
    ww9[i]->clear();
  }
}

void VoucherListWindow::showViewRows(int firstLine) {
  Globals& g = G();
  clearViewRows();
  for (int r = 1; r <= ViewRows; ++r) {
    const int line = firstLine + r - 1;
    const size_t i = size_t(r);
    xh1[i]->setText(number(line));
    if (line > int(ViewLines.size())) continue;
    const ViewLine& l = ViewLines[size_t(line - 1)];
    ww4[i]->setText(l.ViewLineSummary);
    ww5[i]->setText(l.ViewLineCode);
    whole::show(ww8[i], whole::shortenedTitle(ww8[i], l.ViewLineName));
    ww9[i]->setText(l.ViewLineSubLedger);
    g.ScratchFlag = line;
    g.ScratchInt1 = r;
    pzd();
  }
}

void VoucherListWindow::clearView() {
  clearViewRows();
  for (QLabel* l : {bb11, bb12, bb13, ww44}) l->clear();
  for (QLineEdit* e : {ww1, ww2, ww3, ww40, ww41, ww42, ww43}) e->clear();
  ViewLines.clear();
  ViewDebitTotal = ViewCreditTotal = 0;
  ViewSupervisor.clear();
  ViewAuditor.clear();
  ViewPreparer.clear();
  ViewCashier.clear();
  ViewAttachments = 0;
}

void VoucherListWindow::backToList() {
  fm2->hide();
  Fm1->show();
  // The same rows as before, with what the audit has changed since.
  listGrid_->refresh();
}

void VoucherListWindow::an1_Click() {
  clearView();
  if (OpenEntry + 1 > VoucherListCount - 1)
    backToList();
  else
    openEntry(OpenEntry + 1);
}

void VoucherListWindow::an5_Click() {
  clearView();
  if (OpenEntry - 1 < 1)
    backToList();
  else
    openEntry(OpenEntry - 1);
}

void VoucherListWindow::an2_Click() {
  ww41->clear();
  clearView();
  backToList();
}

// ---- The audit ----

void VoucherListWindow::an6_Click() {
  const QString name = ww41->text();
  LastAuditorName = name;
  if (G().CommandCode != 22 || OpenEntry < 1 || OpenEntry > VoucherListCount - 1) return;
  writeAuditor(OpenFirstRecord, OpenLastRecord, name);
}

void VoucherListWindow::ww41_Click() {
  if (G().CommandCode == 22 && !Trim(LastAuditorName).isEmpty()) ww41->setText(LastAuditorName);
}

VoucherListWindow& vorn8() { return windowInstance<VoucherListWindow>(); }
