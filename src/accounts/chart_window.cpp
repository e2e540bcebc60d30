#include "accounts/chart_window.h"

#include <algorithm>

#include "common/controls.h"
#include "common/events.h"
#include "common/geometry.h"
#include "common/long_list.h"
#include "common/numbers.h"
#include "common/placed_controls.h"
#include "common/text_box.h"
#include "common/window.h"
#include "platform/file_error.h"
#include "store/files.h"
#include "store/globals.h"

namespace {

const QString OneBlank = QStringLiteral(" ");

QLineEdit* textBox(QWidget* parent, const QString& name, int left, int top, int width, int height = 330) {
  auto* e = named(new TextBox(parent), name);
  placeTwips(e, left, top, width, height);
  return e;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& text, int left, int top) {
  return button(parent, name, text, left, top, 1300, 450);
}

}  // namespace

ChartWindow::ChartWindow() : Window(QStringLiteral("vorn3")) {
  setWindowTitle(QStringLiteral("会计账务管理"));
  setFixedSize(twipsToPixels(AccountPanelWidth), twipsToPixels(PanelHeight));
  buildAccountPanel();
  buildGridPanel();
}

// ---------------------------------------------------------------------------------------------
// Building the panels.

void ChartWindow::buildAccountPanel() {
  Fm1 = named(new QFrame(this), QStringLiteral("Fm1"));
  placeTwips(Fm1, 0, 0, 12900, 8400);
  Label1 = label(Fm1, "Label1", QStringLiteral("核算期："), 240, 150, 900);
  bb2 = label(Fm1, "bb2", {}, 1140, 150, 600);
  bb19 = label(Fm1, "bb19", QStringLiteral("年"), 1740, 150, 300);
  bb3 = label(Fm1, "bb3", {}, 2040, 150, 400);
  bb20 = label(Fm1, "bb20", QStringLiteral("月"), 2440, 150, 300);
  bq8 = label(Fm1, "bq8", {}, 3300, 150, 5000);
  bq9 = label(Fm1, "bq9", {}, 240, 540, 5400);

  Li1 = named(new LongListView(Fm1), QStringLiteral("Li1"));
  Li1->setToolTip(QStringLiteral("双击确认"));
  placeTwips(Li1, 240, 900, 5800, 7200);
  Li1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);  // its rows are shortened to its width

  bq3 = label(Fm1, "bq3", QStringLiteral("账户编码"), 6300, 900, 1600);
  wb2 = textBox(Fm1, "wb2", 8000, 870, 1800);
  wb2->setToolTip(QStringLiteral("\"回车\"键确认"));
  limitTyping(wb2, 8);
  bq2 = label(Fm1, "bq2", QStringLiteral("账户名称"), 6300, 1380, 1600);
  wb1 = textBox(Fm1, "wb1", 8000, 1350, 3600);
  wb1->setToolTip(QStringLiteral("名称最长为11个汉字"));
  limitTyping(wb1, 11);
  bq4 = label(Fm1, "bq4", QStringLiteral("月初借方余额"), 6300, 1860, 1600);
  wb3 = textBox(Fm1, "wb3", 8000, 1830, 2400);
  bq6 = label(Fm1, "bq6", QStringLiteral("月初贷方余额"), 6300, 2340, 1600);
  wb4 = textBox(Fm1, "wb4", 8000, 2310, 2400);
  bq10 = label(Fm1, "bq10", QStringLiteral("累计借方发生额 "), 6300, 2820, 1700);
  wb5 = textBox(Fm1, "wb5", 8000, 2790, 2400);
  bq11 = label(Fm1, "bq11", QStringLiteral("累计贷方发生额"), 6300, 3300, 1700);
  wb6 = textBox(Fm1, "wb6", 8000, 3270, 2400);
  // An opening balance stands on its own side: none is negative. The year's sums take their sign.
  for (QLineEdit* box : {wb3, wb4}) limitTyping(box, BookBalance.from(0));
  for (QLineEdit* box : {wb5, wb6}) limitTyping(box, BookBalance);

  df3 = label(Fm1, "df3", {}, 6300, 1860, 2800);
  dx1 = named(new QCheckBox(Fm1), QStringLiteral("dx1"));
  placeTwips(dx1, 9200, 1830, 3000, 330);
  df4 = label(Fm1, "df4", QStringLiteral("★ 费用损益类账户管理"), 6300, 2340, 2800);
  dx2 = named(new QCheckBox(Fm1), QStringLiteral("dx2"));
  placeTwips(dx2, 9200, 2310, 3000, 330);

  an1 = button(Fm1, "an1", QStringLiteral("保 存"), 6300, 3900);
  an4 = button(Fm1, "an4", QStringLiteral("删 除"), 7800, 3900);
  dy1 = button(Fm1, "dy1", QStringLiteral("打印科目表"), 9300, 3900);
  an3 = button(Fm1, "an3", QStringLiteral("退 出"), 10800, 3900);

  Frame1 = named(new QFrame(Fm1), QStringLiteral("Frame1"));
  Frame1->setFrameShape(QFrame::Box);
  placeTwips(Frame1, 6300, 4600, 6300, 3500);
  bq1 = label(Frame1, "bq1", {}, 120, 120, 6000, 2400);
  bq1->setWordWrap(true);
  bq1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  bq5 = named(new MessageLabel(Frame1), QStringLiteral("bq5"));
  placeTwips(bq5, 120, 2700, 6000, 600);
  bq5->setWordWrap(true);

  // Tab order: the list, the code and name boxes, the amounts, the flags, the buttons.
  QWidget* order[] = {Li1, wb2, wb1, wb3, wb4, wb5, wb6, dx1, dx2, an1, an4, dy1, an3};
  for (size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);

  for (QLineEdit* box : {wb1, wb2, wb3, wb4, wb5, wb6}) {
    const int n = box->objectName().mid(2).toInt();
    connect(box, &QLineEdit::textEdited, this, [this, n] { boxEdited_[size_t(n)] = true; });
  }

  ev::onClick(Li1, [this] { Li1_Click(); });
  ev::onKeyDown(Li1, [this](int& k, int s) { Li1_KeyDown(k, s); });
  ev::onGotFocus(Li1, [this] { Li1_GotFocus(); });
  ev::onKeyDown(wb2, [this](int& k, int s) { wb2_KeyDown(k, s); });
  ev::onLostFocus(wb2, [this] { wb2_LostFocus(); });
  ev::onKeyDown(wb1, [this](int& k, int s) { wb1_KeyDown(k, s); });
  ev::onLostFocus(wb1, [this] { wb1_LostFocus(); });
  ev::onKeyDown(wb3, [this](int& k, int s) { wb3_KeyDown(k, s); });
  ev::onKeyDown(wb4, [this](int& k, int s) { wb4_KeyDown(k, s); });
  ev::onKeyDown(wb5, [this](int& k, int s) { wb5_KeyDown(k, s); });
  ev::onKeyDown(wb6, [this](int& k, int s) { wb6_KeyDown(k, s); });
  ev::onLostFocus(wb3, [this] { wb3_LostFocus(); });
  ev::onLostFocus(wb4, [this] { wb4_LostFocus(); });
  ev::onLostFocus(wb5, [this] { wb5_LostFocus(); });
  ev::onLostFocus(wb6, [this] { wb6_LostFocus(); });
  ev::onClick(dx1, [this] { dx1_Click(); });
  ev::onClick(dx2, [this] { dx2_Click(); });
  ev::onClick(an1, [this] { an1_Click(); });
  ev::onClick(an3, [this] { an3_Click(); });
  ev::onClick(an4, [this] { an4_Click(); });
  ev::onClick(dy1, [this] { dy1_Click(); });

  hideModeControls();
  Fm1->hide();
}

void ChartWindow::buildGridPanel() {
  fm2 = named(new QFrame(this), QStringLiteral("fm2"));
  placeTwips(fm2, 0, 0, GridPanelWidth, PanelHeight);
  wf9 = label(fm2, "wf9", {}, 240, 150, 600);
  Label6 = label(fm2, "Label6", QStringLiteral("年"), 840, 150, 300);
  wf10 = label(fm2, "wf10", {}, 1140, 150, 400);
  Label7 = label(fm2, "Label7", QStringLiteral("月"), 1540, 150, 300);
  wf11 = label(fm2, "wf11", {}, 2400, 150, 5000);
  wf13 = label(fm2, "wf13", {}, 240, 540, 6000, 360);
  QFont titleFont = wf13->font();
  titleFont.setBold(true);
  wf13->setFont(titleFont);

  // Column widths of the grid, in twips: each header's text fits above its column, and each column holds
  // its longest entry (a name of 16 characters, an address of 15, a bank of 14, an account of 18 digits).
  constexpr int widths[7] = {0, 1740, 3090, 2490, 2835, 2655, 1755};
  constexpr int rowHeight = 330;
  constexpr int gridTop = 360;
  Frame2 = named(new QFrame(fm2), QStringLiteral("Frame2"));
  placeTwips(Frame2, 60, 1000, GridPanelWidth - 120, gridTop + 10 * rowHeight + 60);
  const char* headers[7] = {nullptr, "wf1", "wf2", "wf3", "wf4", "wf5", "wf6"};
  QLabel** headerLabels[7] = {nullptr, &wf1, &wf2, &wf3, &wf4, &wf5, &wf6};
  int left = 60;
  for (int c = 1; c <= 6; ++c) {
    *headerLabels[c] = label(Frame2, headers[c], {}, left, 30, widths[c], 300);
    GridColumn& col = column(c);
    for (int r = 1; r <= 10; ++r) {
      QLineEdit* box = textBox(Frame2, QStringLiteral("we%1(%2)").arg(c).arg(r), left, gridTop + (r - 1) * rowHeight,
                               widths[c], rowHeight);
      col[size_t(r)] = box;
      connect(box, &QLineEdit::textEdited, this, [this, c] { columnEdited_[size_t(c)] = true; });
      ev::onKeyDown(box, [this, c, r](int& k, int s) { weKeyDown(c, r, k, s); });
      ev::onLostFocus(box, [this, c] { weLostFocus(c); });
    }
    left += widths[c];
  }
  wf1->setText(QStringLiteral("   编码  (4位以内) "));
  for (int r = 1; r <= 10; ++r) {
    limitTyping(we1[size_t(r)], 4);
    limitTyping(we3[size_t(r)], BookBalance);  // a unit's balance
  }
  gd = named(new QScrollBar(Qt::Vertical, Frame2), QStringLiteral("gd"));
  placeTwips(gd, left, gridTop, 300, 10 * rowHeight);
  gd->setMinimum(10);
  gd->setMaximum(10);
  gd->setValue(10);
  ev::onChange(gd, [this] { gd_Change(); });

  const int belowGrid = 1000 + gridTop + 10 * rowHeight + 120;
  // "合 计" at the end of the name column, the total under the balances, both aligned to the right.
  wf7 = label(fm2, "wf7", {}, 120 + widths[1], belowGrid, widths[2] - 120);
  wf7->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  wf8 = label(fm2, "wf8", {}, 120 + widths[1] + widths[2], belowGrid, widths[3]);
  wf8->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  wf12 = named(new MessageLabel(fm2), QStringLiteral("wf12"));
  placeTwips(wf12, 240, belowGrid + 420, 6000, 300);
  wf14 = label(fm2, "wf14", {}, 240, belowGrid + 780, 6000);
  wf15 = label(fm2, "wf15", QStringLiteral(" 管理账户编码："), 6600, belowGrid, 2400);
  Li4 = named(new QListWidget(fm2), QStringLiteral("Li4"));
  placeTwips(Li4, 6600, belowGrid + 330, 4200, 2300);
  an5 = button(fm2, "an5", QStringLiteral(" 退 出"), 11200, belowGrid + 330);
  ev::onClick(an5, [this] { an5_Click(); });

  fm2->hide();
}

ChartWindow::GridColumn& ChartWindow::column(int c) {
  switch (c) {
    case 1: return we1;
    case 2: return we2;
    case 3: return we3;
    case 4: return we4;
    case 5: return we5;
    default: return we6;
  }
}

void ChartWindow::hideModeControls() {
  for (QWidget* w : std::initializer_list<QWidget*>{an4, dy1, bq4, wb3, bq6, wb4, bq10, wb5, bq11, wb6, df3, df4, dx1,
                                                    dx2})
    w->hide();
}

// ---------------------------------------------------------------------------------------------
// Activation.

void ChartWindow::Form_Activate() {
  const int code = G().CommandCode;
  try {
    // The month's accounts and units must be readable before anything is shown of them.
    if (code == 11 || code == 13 || code == 17 || code == 141 || code == 142 || code == 143)
      for (int no : {ZH_FILE, HG_FILE}) files().requireOpen(no);
    switch (code) {
      case 11:
      case 13:
      case 17:
      case 141: activateAccounts(code); break;
      case 142:
      case 143: activateGrid(code); break;
      default: break;
    }
  } catch (const FileError&) {
    // Back to the main window, which says which file failed.
    Fm1->hide();
    fm2->hide();
    hideWindow(*this);
    returnToMainWindow();
    throw;
  }
}

ChartWindow::BalanceCase ChartWindow::balanceCase() const {
  const Globals& g = G();
  const bool viewing = g.AccountingPastView == -1;
  if (g.PeriodIndex == 1 && !viewing) return g.CurrentMonth != 1 ? BalanceCase::A : BalanceCase::B;
  if (g.PeriodIndex + 12 - g.CurrentMonth < 12 && g.CurrentMonth != 1) return BalanceCase::C;
  return BalanceCase::None;
}

void ChartWindow::activateAccounts(int code) {
  const Globals& g = G();
  ChartListCount = 0;
  PickedRow = 0;
  AccountPicked = 0;
  bb2->setText(QString::number(g.CurrentYear));
  bb3->setText(QString::number(g.CurrentMonth));
  bq8->setText(g.UnitName);
  bq5->setText(OneBlank);
  setFixedSize(twipsToPixels(AccountPanelWidth), twipsToPixels(PanelHeight));
  fm2->hide();
  hideModeControls();
  boxEdited_.fill(false);
  Fm1->show();

  switch (code) {
    case 11:
      an4->show();
      dy1->show();
      bq9->setText(QStringLiteral("点击列表账户可以修改或删除："));
      loadRows(code);
      bq1->setText(QStringLiteral(
          "    会计科目设置分为一级科目与二、三级科目，一级科目编码按财政部门规定的3位编码，二级科目为2位编码（前面加所属科"
          "目3位编码后为5位编码）,三级科目为2位编码（前面加所属二级科目的5位编码后为7位编码），可按需要增加、修改或删除。"));
      break;
    case 13: {
      EditOpeningDebit = EditOpeningCredit = EditCumulativeDebit = EditCumulativeCredit = 0;
      const BalanceCase c = balanceCase();
      std::vector<QWidget*> shown;
      if (c == BalanceCase::A) {
        bq9->setText(QStringLiteral("点击列表账户初始化余额与发生额："));
        bq1->setText(QStringLiteral(
            "    初始化期初余额入机或更正，结转下月后余额不可更改。 累计发生额为本账户年初至上月末的发生额。"));
        shown = {bq4, wb3, bq6, wb4, bq10, wb5, bq11, wb6};
      } else if (c == BalanceCase::B) {
        bq9->setText(QStringLiteral("点击列表账户初始化余额："));
        bq1->setText(QStringLiteral("    初始化期初余额入机或更正，结转至下月后余额不可更改。"));
        shown = {bq4, wb3, bq6, wb4};
      } else if (c == BalanceCase::C) {
        bq9->setText(QStringLiteral("点击列表账户输入累计发生额："));
        bq1->setText(QStringLiteral(
            "    累计发生额为本账户年初至上月末的发生额。 若起用首月未完全初始化,可在需要时输入。"));
        shown = {bq10, wb5, bq11, wb6};
      }
      for (QWidget* w : shown) w->show();
      loadRows(code);
      Li1->setFocus();
      break;
    }
    case 141:
      bq9->setText(QStringLiteral("点击列表账户设置或取消账户管理："));
      bq1->setText(QStringLiteral("    账户管理可按下列二种账户类型点击单选框选择设置或取消。"));
      df3->setText(QStringLiteral("● 应收应付类账户管理"));
      dx1->setText(QStringLiteral("应收应付类账户管理"));
      dx2->setText(QStringLiteral("费用损益类账户管理"));
      for (QWidget* w : std::initializer_list<QWidget*>{df3, df4, dx1, dx2}) w->show();
      loadRows(code);
      Li1->setFocus();
      break;
    case 17:
      bq9->setText(QStringLiteral("点击列表账户设置或取消日记账："));
      bq1->setText(QStringLiteral("    点击下列单选框选择或去消日记账。"));
      df3->setText(QStringLiteral("■ 日记账账户"));
      dx1->setText(QStringLiteral("日记账账户"));
      df3->show();
      dx1->show();
      loadRows(code);
      Li1->setFocus();
      break;
    default: break;
  }
}

QString ChartWindow::plainAmount(double x) {
  if (ToCents(x) == 0) return {};
  QString s = QString::number(RoundToCents(x), 'f', 2);
  while (s.endsWith(QLatin1Char('0'))) s.chop(1);
  if (s.endsWith(QLatin1Char('.'))) s.chop(1);
  return s;
}

ChartWindow& vorn3() { return windowInstance<ChartWindow>(); }
