#include "accounts/chart_window.h"

#include <algorithm>
#include <numeric>

#include "common/controls.h"
#include "accounts/chart.h"
#include "accounts/chart_print.h"
#include "accounts/unit_item_list.h"
#include "common/window.h"
#include "common/amount_text.h"
#include "common/events.h"
#include "common/geometry.h"
#include "common/long_list.h"
#include "common/numbers.h"
#include "common/placed_controls.h"
#include "store/record_bytes.h"
#include "platform/dialogs.h"
#include "platform/file_error.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/record_types.h"

namespace {

const QString OneBlank = QStringLiteral(" ");
// The panels' widths in twips: the units/items grid is wider, so that every column holds its longest entry.
constexpr int AccountPanelWidth = 12900, GridPanelWidth = 15060, PanelHeight = 8400;
const QString TwoBlanks = QStringLiteral("  ");

QLineEdit* textBox(QWidget* parent, const QString& name, int left, int top, int width, int height = 330) {
  auto* e = named(new QLineEdit(parent), name);
  placeTwips(e, left, top, width, height);
  return e;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& text, int left, int top) {
  return button(parent, name, text, left, top, 1300, 450);
}

// An amount in a text box: plain decimal digits, no grouping, no padded decimals; empty when zero.
QString plainAmount(double x) {
  if (ToCents(x) == 0) return {};
  QString s = QString::number(RoundToCents(x), 'f', 2);
  while (s.endsWith(QLatin1Char('0'))) s.chop(1);
  if (s.endsWith(QLatin1Char('.'))) s.chop(1);
  return s;
}

// The next control of the tab order that can take the focus.
void focusNextAfter(QWidget* w) {
  for (QWidget* n = w->nextInFocusChain(); n && n != w; n = n->nextInFocusChain()) {
    if (n->isVisible() && n->isEnabled() && (n->focusPolicy() & Qt::TabFocus)) {
      n->setFocus(Qt::TabFocusReason);
      return;
    }
  }
}

QString managedMark(const QString& flag) {
  if (flag == QLatin1String("x")) return QStringLiteral("●");
  if (flag == QLatin1String("z")) return QStringLiteral("★");
  return TwoBlanks;
}

QString journalMark(const QString& flag) { return flag == QLatin1String("R") ? QStringLiteral("■") : TwoBlanks; }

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

  bq3 = label(Fm1, "bq3", QStringLiteral("账户编码"), 6300, 900, 1600);
  wb2 = textBox(Fm1, "wb2", 8000, 870, 1800);
  wb2->setToolTip(QStringLiteral("\"回车\"键确认"));
  wb2->setMaxLength(8);
  bq2 = label(Fm1, "bq2", QStringLiteral("账户名称"), 6300, 1380, 1600);
  wb1 = textBox(Fm1, "wb1", 8000, 1350, 3600);
  wb1->setToolTip(QStringLiteral("名称最长为11个汉字"));
  wb1->setMaxLength(11);
  bq4 = label(Fm1, "bq4", QStringLiteral("月初借方余额"), 6300, 1860, 1600);
  wb3 = textBox(Fm1, "wb3", 8000, 1830, 2400);
  bq6 = label(Fm1, "bq6", QStringLiteral("月初贷方余额"), 6300, 2340, 1600);
  wb4 = textBox(Fm1, "wb4", 8000, 2310, 2400);
  bq10 = label(Fm1, "bq10", QStringLiteral("累计借方发生额 "), 6300, 2820, 1700);
  wb5 = textBox(Fm1, "wb5", 8000, 2790, 2400);
  bq11 = label(Fm1, "bq11", QStringLiteral("累计贷方发生额"), 6300, 3300, 1700);
  wb6 = textBox(Fm1, "wb6", 8000, 3270, 2400);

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
  for (int r = 1; r <= 10; ++r) we1[size_t(r)]->setMaxLength(4);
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
      BalancesSaved = 0;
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

// Reads the chart once and lists what the mode lists: every account (11, 141), the accounts without
// sub-accounts (13), those of level 1 and 2 (17). The chart's bytes stay while the window shows them: a row's
// name, mark and amounts are read from them when the row is shown or picked.
void ChartWindow::loadRows(int code) {
  using At = AccountRecord::At;
  Zh_ = RecordBytes::read(ZH_FILE, G().AccountCount - 1);
  forgetNames();
  const int n = Zh_.count();
  const bool leavesOnly = code == 13 || code == 17;  // these need every code now
  Titles_ = chart::Titles(Zh_.bytes(), n, AccountRecord::Length, At::AccountCode, leavesOnly);
  if (leavesOnly) {
    const std::vector<chart::Code>& chartCodes = Titles_.codes();
    const std::vector<bool> parents = chart::parentFlags(chartCodes);
    RowRecordNumbers.assign(1, 0);
    RowRecordNumbers.reserve(chartCodes.size() + 1);
    for (size_t i = 0; i < chartCodes.size(); ++i) {
      if (parents[i]) continue;
      if (code == 17 && chart::codeLevel(chartCodes[i]) == 3) continue;
      RowRecordNumbers.push_back(int(i) + 1);
    }
  } else {  // every account, row r showing record r
    RowRecordNumbers.resize(Titles_.size() + 1);
    std::iota(RowRecordNumbers.begin(), RowRecordNumbers.end(), 0);
  }
  ChartListCount = int(RowRecordNumbers.size());
  fillList();
}

QString ChartWindow::rowCode(int row) const {
  return Titles_.code(size_t(RowRecordNumbers[size_t(row)] - 1)).toString();
}

const QString& ChartWindow::shortName(int record) const {
  const size_t r = size_t(record);
  if (r >= named_.size()) {
    names_.resize(r + 1);
    named_.resize(r + 1);
  }
  if (!named_[r]) {
    names_[r] = chart::fieldText(Zh_.text(record, AccountRecord::At::AccountName, 22).left(11));
    named_[r] = true;
  }
  return names_[r];
}

void ChartWindow::forgetNames(int record) {
  if (record == 0) {
    names_.clear();
    named_.clear();
  } else if (size_t(record) < named_.size()) {
    named_[size_t(record)] = false;
  }
}

void ChartWindow::rereadRecord(int record) {
  const QByteArray bytes = files().read(ZH_FILE, record);
  if (record < 1 || record > Zh_.count() || bytes.size() != AccountRecord::Length) return;
  std::copy(bytes.cbegin(), bytes.cend(), Zh_.recordToChange(record));
  forgetNames(record);
}

QString ChartWindow::rowText(int code, int row) const {
  using At = AccountRecord::At;
  const int record = RowRecordNumbers[size_t(row)];
  const QString c = rowCode(row);
  // The names start in one column: after 8 characters, the mark of modes 141 and 17 counted as two.
  const int width = code == 17 ? 6 : 8;
  const QString blanks(std::max(1, width - int(c.size())), QLatin1Char(' '));
  const QString mark = code == 141  ? managedMark(Zh_.text(record, At::ManagedFlag, 1))
                       : code == 17 ? journalMark(Zh_.text(record, At::JournalFlag, 1))
                                    : QString();
  return mark + c + blanks + Titles_.of(size_t(record - 1), [this](size_t i) { return shortName(int(i) + 1); });
}

void ChartWindow::fillList() {
  Li1->fill(ChartListCount - 1, [this, code = G().CommandCode](int row) {
    return row + 1 < ChartListCount ? rowText(code, row + 1) : QString();
  });
}

// ---------------------------------------------------------------------------------------------
// Picking an account.

void ChartWindow::Li1_Click() {
  const int r = Li1->currentRow() + 1;
  if (r < 1 || r >= ChartListCount) return;
  pick(r);
}

void ChartWindow::Li1_KeyDown(int& keyCode, int) {
  if (keyCode == ev::KeyReturn) Li1_Click();
}

void ChartWindow::Li1_GotFocus() { bq5->setText(OneBlank); }

void ChartWindow::pick(int r) {
  const int code = G().CommandCode;
  using At = AccountRecord::At;
  const int record = RowRecordNumbers[size_t(r)];
  EditCode = rowCode(r);
  EditName = shortName(record);
  PickedRow = r;
  wb1->setText(EditName);
  wb2->setText(EditCode);
  boxEdited_[1] = boxEdited_[2] = false;
  AccountPicked = -1;
  if (code == 141) {
    const auto rec = readRecord<AccountRecord>(ZH_FILE, record);
    dx1->setChecked(false);
    dx2->setChecked(false);
    if (rec.ManagedFlag == QLatin1String("x")) dx1->setChecked(true);
    if (rec.ManagedFlag == QLatin1String("z")) dx2->setChecked(true);
  } else if (code == 17) {
    const auto rec = readRecord<AccountRecord>(ZH_FILE, record);
    dx1->setChecked(false);
    if (rec.JournalFlag == QLatin1String("R")) dx1->setChecked(true);
  } else if (code == 13) {
    for (QLineEdit* b : {wb3, wb4, wb5, wb6}) b->clear();
    EditOpeningDebit = Zh_.amount(record, At::OpeningDebit);
    EditOpeningCredit = Zh_.amount(record, At::OpeningCredit);
    EditCumulativeDebit = Zh_.amount(record, At::CumulativeDebit);
    EditCumulativeCredit = Zh_.amount(record, At::CumulativeCredit);
    wb3->setText(plainAmount(EditOpeningDebit));
    wb4->setText(plainAmount(EditOpeningCredit));
    wb5->setText(plainAmount(EditCumulativeDebit));
    wb6->setText(plainAmount(EditCumulativeCredit));
    for (int b = 3; b <= 6; ++b) boxEdited_[size_t(b)] = false;
  }
  if (code == 11) {
    an4->setFocus();
  } else if (code == 13) {
    const BalanceCase c = balanceCase();
    if (c == BalanceCase::A || c == BalanceCase::B)
      wb3->setFocus();
    else if (c == BalanceCase::C)
      wb5->setFocus();
  }
}

// ---------------------------------------------------------------------------------------------
// The code and name boxes (mode 11).

void ChartWindow::wb2_KeyDown(int& keyCode, int) {
  bq5->setText(OneBlank);
  if (G().CommandCode == 11 && keyCode == ev::KeyReturn) wb1->setFocus();
}

void ChartWindow::wb2_LostFocus() {
  bq5->setText(OneBlank);
  boxEdited_[2] = false;
  if (G().CommandCode == 11) takeCode();
}

void ChartWindow::takeCode() {
  EditCode = Trim(wb2->text());
  ParentCode1 = EditCode.left(3);
  ParentCode2 = EditCode.left(5);
  AccountPicked = 0;
  QString refusal;
  if (chart::codeLevel(EditCode) == 0) {
    if (EditCode.isEmpty()) return;
    refusal = QStringLiteral("   编码位数错");
  } else if (std::any_of(Titles_.codes().begin(), Titles_.codes().end(),
                         [this](const chart::Code& c) { return c.is(EditCode); })) {
    refusal = QStringLiteral("   已有相同编码");
  } else {
    return;
  }
  bq5->setText(refusal);
  EditCode.clear();
  EditName.clear();
  ParentCode1.clear();
  ParentCode2.clear();
  wb1->clear();
  wb2->clear();
  boxEdited_[1] = boxEdited_[2] = false;
  wb2->setFocus();
}

void ChartWindow::wb1_KeyDown(int& keyCode, int) {
  if (G().CommandCode == 11 && keyCode == ev::KeyReturn) an1->setFocus();
}

void ChartWindow::wb1_LostFocus() {
  if (G().CommandCode != 11) return;
  boxEdited_[1] = false;
  EditName = Trim(wb1->text());
}

// ---------------------------------------------------------------------------------------------
// The amount boxes (mode 13).

void ChartWindow::wb3_KeyDown(int& keyCode, int) {
  const BalanceCase c = balanceCase();
  if (keyCode == ev::KeyReturn && (c == BalanceCase::A || c == BalanceCase::B)) wb4->setFocus();
}

void ChartWindow::wb4_KeyDown(int& keyCode, int) {
  const BalanceCase c = balanceCase();
  if (keyCode == ev::KeyReturn && (c == BalanceCase::A || c == BalanceCase::B)) focusNextAfter(wb4);
}

void ChartWindow::wb5_KeyDown(int& keyCode, int) {
  if (keyCode == ev::KeyReturn && G().CurrentMonth != 1) wb6->setFocus();
}

void ChartWindow::wb6_KeyDown(int& keyCode, int) {
  if (keyCode == ev::KeyReturn && G().CurrentMonth != 1) an1->setFocus();
}

void ChartWindow::wb3_LostFocus() { takeAmount(3); }
void ChartWindow::wb4_LostFocus() { takeAmount(4); }
void ChartWindow::wb5_LostFocus() { takeAmount(5); }
void ChartWindow::wb6_LostFocus() { takeAmount(6); }

// Takes the amount of box wb3 .. wb6; an opening balance stands on one side only.
void ChartWindow::takeAmount(int box) {
  if (G().CommandCode != 13) return;
  boxEdited_[size_t(box)] = false;
  const BalanceCase c = balanceCase();
  if (box <= 4) {
    if (c != BalanceCase::A && c != BalanceCase::B) return;
    QLineEdit* own = box == 3 ? wb3 : wb4;
    QLineEdit* other = box == 3 ? wb4 : wb3;
    double& amount = box == 3 ? EditOpeningDebit : EditOpeningCredit;
    double& otherAmount = box == 3 ? EditOpeningCredit : EditOpeningDebit;
    amount = RoundToCents(Val(own->text()));
    if (amount > 0) {
      otherAmount = 0;
      other->clear();
      boxEdited_[size_t(box == 3 ? 4 : 3)] = false;
    } else if (amount < 0) {
      amount = 0;
      own->clear();
    }
  } else {
    if (G().CurrentMonth == 1) return;
    (box == 5 ? EditCumulativeDebit : EditCumulativeCredit) = RoundToCents(Val((box == 5 ? wb5 : wb6)->text()));
  }
}

// A box typed into whose leaving was not reported (a click that took no focus) is taken now.
void ChartWindow::commitPendingBoxes() {
  if (G().CommandCode == 11) {
    if (boxEdited_[2]) wb2_LostFocus();
    if (boxEdited_[1]) wb1_LostFocus();
  } else if (G().CommandCode == 13) {
    for (int b = 3; b <= 6; ++b)
      if (boxEdited_[size_t(b)]) takeAmount(b);
  }
}

// ---------------------------------------------------------------------------------------------
// The flag boxes (modes 141 and 17). The two boxes of mode 141 allow at most one choice; unticking
// the other box from here does not run its own handling again.

void ChartWindow::dx1_Click() {
  if (inFlagClick_) return;
  inFlagClick_ = true;
  const int code = G().CommandCode;
  if (code == 141) dx2->setChecked(false);
  if (code == 141 || code == 17) an1->setFocus();
  inFlagClick_ = false;
}

void ChartWindow::dx2_Click() {
  if (inFlagClick_) return;
  inFlagClick_ = true;
  if (G().CommandCode == 141) {
    dx1->setChecked(false);
    an1->setFocus();
  }
  inFlagClick_ = false;
}

// ---------------------------------------------------------------------------------------------
// Saving, deleting, printing and leaving.

void ChartWindow::clearEntry() {
  EditCode.clear();
  EditName.clear();
  ParentCode1.clear();
  ParentCode2.clear();
  EditOpeningDebit = EditOpeningCredit = EditCumulativeDebit = EditCumulativeCredit = 0;
  for (QLineEdit* b : {wb1, wb2, wb3, wb4, wb5, wb6}) b->clear();
  boxEdited_.fill(false);
  AccountPicked = 0;
  Li1->forgetCurrentRow();  // a later click on the same row is a new choice
}

void ChartWindow::an1_Click() {
  commitPendingBoxes();
  const int code = G().CommandCode;
  if (code == 11) {
    if (AccountPicked == 0) {
      saveNewAccount();
    } else {
      chart::renameAccount(RowRecordNumbers[size_t(PickedRow)], EditName);
      loadRows(code);
      clearEntry();
    }
  } else if (code == 13) {
    if (AccountPicked == -1) saveBalances();
  } else if (code == 141 || code == 17) {
    if (AccountPicked == -1) saveFlags(code);
  }
}

void ChartWindow::saveNewAccount() {
  const chart::AddResult result =
      chart::codeLevel(EditCode) == 0 ? chart::AddResult::NotSaved : chart::addAccount(EditCode, EditName);
  if (result == chart::AddResult::Created) loadRows(11);
  const QString message = chart::messageOf(result);
  if (!message.isEmpty()) bq5->setText(message);
  clearEntry();
  if (result != chart::AddResult::NotSaved) wb2->setFocus();
}

void ChartWindow::saveBalances() {
  const BalanceCase c = balanceCase();
  const int record = RowRecordNumbers[size_t(PickedRow)];
  updateRecord<AccountRecord>(ZH_FILE, record, [&](AccountRecord& a) {
    if (c == BalanceCase::A || c == BalanceCase::B) {
      a.OpeningDebit = EditOpeningDebit;
      a.OpeningCredit = EditOpeningCredit;
    }
    if (c == BalanceCase::A || c == BalanceCase::C) {
      a.CumulativeDebit = EditCumulativeDebit;
      a.CumulativeCredit = EditCumulativeCredit;
    }
  });
  rereadRecord(record);
  BalancesSaved = -1;
  Li1->setFocus();
  clearEntry();
}

void ChartWindow::saveFlags(int code) {
  const int record = RowRecordNumbers[size_t(PickedRow)];
  Li1->clearRows();
  if (code == 141) {
    const QString flag = dx1->isChecked() ? QStringLiteral("x") : dx2->isChecked() ? QStringLiteral("z") : OneBlank;
    updateRecord<AccountRecord>(ZH_FILE, record, [&](AccountRecord& a) { a.ManagedFlag = flag; });
  } else {
    const QString flag = dx1->isChecked() ? QStringLiteral("R") : OneBlank;
    updateRecord<AccountRecord>(ZH_FILE, record, [&](AccountRecord& a) { a.JournalFlag = flag; });
  }
  rereadRecord(record);
  fillList();
  an3->setFocus();
  clearEntry();
}

void ChartWindow::an4_Click() {
  commitPendingBoxes();
  if (AccountPicked != -1) return;
  if (G().CommandCode != 11) {
    wb2->setFocus();
    return;
  }
  const int record = RowRecordNumbers[size_t(PickedRow)];
  if (!chart::deletionAllowed(record)) {
    bq5->setText(QStringLiteral("  已使用或余额不为零，年内不可删除。"));
    clearEntry();
    wb2->setFocus();
    return;
  }
  if (ask(QStringLiteral("确实要删除吗？"), QStringLiteral("警示：若是上级账户同时删除所属明细账户"), Buttons::YesNo,
          Answer::No) == Answer::Yes) {
    chart::deleteAccount(record);
    loadRows(11);
  }
  clearEntry();
  wb2->setFocus();
}

void ChartWindow::dy1_Click() {
  const std::vector<chart::Code>& chartCodes = Titles_.codes();
  std::vector<QString> codes(chartCodes.size()), names(chartCodes.size());
  for (size_t i = 0; i < names.size(); ++i) {
    codes[i] = chartCodes[i].toString();
    names[i] = shortName(int(i) + 1);
  }
  chart::printChartOfAccounts(codes, names, G().UnitName);
}

void ChartWindow::an3_Click() {
  if (G().CommandCode == 13 && BalancesSaved == -1) chart::rollUpChart();
  Li1->clearRows();
  clearEntry();
  PickedRow = 0;
  BalancesSaved = 0;
  ChartListCount = 0;
  Titles_ = chart::Titles();
  Zh_ = RecordBytes();
  forgetNames();
  RowRecordNumbers.clear();
  hideModeControls();
  Fm1->hide();
  hideWindow(*this);
  returnToMainWindow();
}

// ---------------------------------------------------------------------------------------------
// The units/items panel (142 units, 143 items).

ChartWindow::GridEntry& ChartWindow::entry(int i) {
  if (size_t(i) >= GridEntries.size()) GridEntries.resize(size_t(i) + 1);
  return GridEntries[size_t(i)];
}

QString ChartWindow::shownName(const GridEntry& e) const {
  return Trim(e.name.left(G().CommandCode == 143 ? 8 : 16));
}

int ChartWindow::managedAccountIndex(const QString& code) const {
  for (int k = 1; k < ExpenseAccountCount; ++k)
    if (CategoryNames[size_t(k)] == code) return k;
  return 0;
}

QString ChartWindow::managedAccountName(const QString& code) const {
  const int k = managedAccountIndex(code);
  return k > 0 ? ManagedAccountNames[size_t(k)] : QString();
}

void ChartWindow::activateGrid(int code) {
  const Globals& g = G();
  Fm1->hide();
  setFixedSize(twipsToPixels(GridPanelWidth), twipsToPixels(PanelHeight));
  fm2->show();
  GridEntries.assign(1, {});
  GridLocked = false;
  columnEdited_.fill(false);
  wf12->clear();
  wf9->setText(QString::number(g.CurrentYear));
  wf10->setText(QString::number(g.CurrentMonth));
  wf11->setText(g.UnitName);
  wf14->setText(QStringLiteral("注：在相应栏输入、删除或修改。"));
  UnitBalanceTotal = 0;
  if (code == 142) {
    wf13->setText(QStringLiteral("应收应付类管理单位设置"));
    wf7->setText(QStringLiteral("合 计"));
    wf2->setText(QStringLiteral("    名称          (客户.单位.人员)"));
    wf3->setText(QStringLiteral("  月初余额   (贷方加'-'号)"));
    wf4->setText(QStringLiteral("地址"));
    wf5->setText(QStringLiteral("开户银行"));
    wf6->setText(QStringLiteral("银行账号"));
    Li4->hide();
    wf15->hide();
    int n = 0;
    for (const units::UnitEntry& u : units::readUnits()) {
      GridEntry& e = entry(++n);
      e.code = u.code;
      e.name = u.name;
      e.balance = u.balance;
      e.listCode = u.address;
      e.listName = u.bank;
      e.bankAccount = u.bankAccount;
      UnitBalanceTotal += u.balance;
    }
    GridEntryCount = n + 1;
  } else {
    // The expense-managed accounts without sub-accounts are the accounts an item may belong to.
    const std::vector<AccountRecord> accounts = chart::readChart();
    std::vector<QString> codes;
    std::vector<chart::Code> keys;
    codes.reserve(accounts.size());
    keys.reserve(accounts.size());
    for (const AccountRecord& a : accounts) {
      codes.push_back(chart::accountCode(a));
      keys.push_back(chart::Code::of(codes.back()));
    }
    const std::vector<bool> parents = chart::parentFlags(keys);
    CategoryNames.assign(1, {});
    ManagedAccountNames.assign(1, {});
    QStringList rows;
    for (size_t n = 0; n < accounts.size(); ++n) {
      if (parents[n] || codes[n].isEmpty() || chart::fieldText(accounts[n].ManagedFlag) != QLatin1String("z")) continue;
      CategoryNames.push_back(codes[n]);
      ManagedAccountNames.push_back(chart::shortName(accounts[n]));
      rows << codes[n] + OneBlank + chart::shortName(accounts[n]);
    }
    fillLongList(Li4, rows);
    ExpenseAccountCount = int(CategoryNames.size());
    if (accounts.size() > 200) {
      GridLocked = true;
      wf12->setText(QStringLiteral("    账户超过200个,不能编辑管理项目。"));
    } else if (ExpenseAccountCount - 1 > 200) {
      GridLocked = true;
      wf12->setText(QStringLiteral("    费用损益类管理账户超过200个,不能编辑管理项目。"));
    }
    Li4->show();
    wf15->show();
    wf13->setText(QStringLiteral("费用损益类管理项目设置"));
    wf7->clear();
    wf2->setText(QStringLiteral("  项目名称"));
    wf3->clear();
    wf4->setText(QStringLiteral("对应管理账户编码"));
    wf5->clear();
    wf6->clear();
    int n = 0;
    for (const units::ItemEntry& it : units::readItems()) {
      GridEntry& e = entry(++n);
      e.code = it.code;
      e.name = it.name;
      e.amount1 = it.cumulativeDebit;
      e.amount2 = it.cumulativeCredit;
      e.listCode = it.accountCode;
    }
    GridEntryCount = n + 1;
  }
  entry(GridEntryCount) = GridEntry{};
  for (int c = 1; c <= 6; ++c) {
    const bool unused = code == 143 && (c == 3 || c == 5 || c == 6);
    for (int r = 1; r <= 10; ++r) column(c)[size_t(r)]->setReadOnly(GridLocked || unused);
  }
  const bool blocked = gd->blockSignals(true);
  gd->setMinimum(10);
  gd->setValue(10);
  gd->blockSignals(blocked);
  setGridRange();
  drawGrid();
  if (code == 142)
    showTotal();
  else
    wf8->clear();
}

void ChartWindow::showTotal() { wf8->setText(AmountText(UnitBalanceTotal, 13)); }

void ChartWindow::setGridRange() {
  const bool blocked = gd->blockSignals(true);
  gd->setMaximum(GridEntryCount - 1 < 10 ? 10 : GridEntryCount);
  gd->blockSignals(blocked);
}

void ChartWindow::emptyGrid() {
  for (int c = 1; c <= 6; ++c)
    for (int r = 1; r <= 10; ++r) column(c)[size_t(r)]->clear();
  columnEdited_.fill(false);
}

// Rows 1 to 10 show the entries v - 9 to v, as far as the blank entry row.
void ChartWindow::drawGrid() {
  emptyGrid();
  const bool items = G().CommandCode == 143;
  gridTop_ = gd->value();
  for (int r = 1; r <= 10; ++r) {
    const int i = gridTop_ - 10 + r;
    if (i < 1 || i > GridEntryCount) continue;
    const GridEntry& e = entry(i);
    we1[size_t(r)]->setText(e.code);
    we2[size_t(r)]->setText(shownName(e));
    we4[size_t(r)]->setText(e.listCode);
    if (items) {
      we5[size_t(r)]->setText(managedAccountName(e.listCode));
    } else {
      we3[size_t(r)]->setText(plainAmount(e.balance));
      we5[size_t(r)]->setText(e.listName);
      we6[size_t(r)]->setText(e.bankAccount);
    }
  }
}

void ChartWindow::gd_Change() {
  commitPendingColumns();
  drawGrid();
}

void ChartWindow::weKeyDown(int col, int, int& keyCode, int) {
  if (col == 1) wf12->clear();
  if (keyCode != ev::KeyReturn) return;
  static constexpr int unitsNext[7] = {0, 2, 3, 4, 5, 6, 1};
  static constexpr int itemsNext[7] = {0, 2, 4, 0, 1, 0, 0};
  const int next = (G().CommandCode == 143 ? itemsNext : unitsNext)[col];
  if (next != 0) column(next)[1]->setFocus();
}

void ChartWindow::weLostFocus(int col) {
  if (!fm2->isVisible() || GridLocked) return;
  storeColumn(col);
}

void ChartWindow::commitPendingColumns() {
  if (GridLocked) return;
  // The code column last: a code emptied there removes its entry and redraws the rows.
  for (int c : {2, 3, 4, 5, 6, 1})
    if (columnEdited_[size_t(c)]) storeColumn(c);
}

// Stores the ten boxes of a column into the entries they show.
void ChartWindow::storeColumn(int col) {
  columnEdited_[size_t(col)] = false;
  const bool items = G().CommandCode == 143;
  const int v = gridTop_;
  GridColumn& boxes = column(col);
  if (col == 1) {
    wf12->clear();
    for (int r = 1; r <= 10; ++r) {
      const int i = v - 10 + r;
      if (i > GridEntryCount) break;
      if (i < 1) continue;
      const QString t = Trim(boxes[size_t(r)]->text());
      bool duplicate = false;
      if (!t.isEmpty()) {
        for (int k = 1; k < GridEntryCount && !duplicate; ++k) duplicate = k != i && entry(k).code == t;
      }
      if (duplicate) {
        wf12->setText(QStringLiteral("    已有相同编码"));
        boxes[size_t(r)]->setText(entry(i).code);
      } else {
        entry(i).code = t;
      }
    }
    // A code on the blank entry row makes a new entry.
    if (!entry(GridEntryCount).code.isEmpty()) {
      if (GridEntryCount - 1 >= units::MaxEntries) {
        entry(GridEntryCount).code.clear();
        const int r = GridEntryCount - v + 10;
        if (r >= 1 && r <= 10) boxes[size_t(r)]->clear();
        wf12->setText(items ? QStringLiteral("    管理项目已达599个,不能再增加。")
                            : QStringLiteral("    管理单位已达599个,不能再增加。"));
      } else {
        const int old = GridEntryCount;
        GridEntryCount += 1;
        entry(GridEntryCount);
        if (old >= 10) {
          setGridRange();
          const bool blocked = gd->blockSignals(true);
          gd->setValue(v + 1);
          gd->blockSignals(blocked);
          drawGrid();
        }
      }
    }
    // An entry whose code was emptied is removed.
    for (int i = 1; i < GridEntryCount; ++i) {
      if (!entry(i).code.isEmpty()) continue;
      UnitBalanceTotal -= entry(i).balance;
      for (int j = i; j < GridEntryCount - 1; ++j) entry(j) = entry(j + 1);
      entry(GridEntryCount - 1) = GridEntry{};
      GridEntryCount -= 1;
      if (!items) showTotal();
      const bool blocked = gd->blockSignals(true);
      gd->setValue(10);
      gd->blockSignals(blocked);
      setGridRange();
      drawGrid();
      break;
    }
    return;
  }

  for (int r = 1; r <= 10; ++r) {
    const int i = v - 10 + r;
    if (i < 1) continue;
    QLineEdit* box = boxes[size_t(r)];
    const QString t = Trim(box->text());
    GridEntry& e = entry(i);
    switch (col) {
      case 2:
        // The grid shows the first characters of a long name; an untouched box keeps the whole name.
        if (t != shownName(e)) e.name = t;
        break;
      case 3:
        if (items) break;
        UnitBalanceTotal -= e.balance;
        e.balance = RoundToCents(Val(box->text()));
        UnitBalanceTotal += e.balance;
        break;
      case 4:
        if (!items) {
          e.listCode = t;
        } else if (t.isEmpty()) {
          e.listCode.clear();
          we5[size_t(r)]->clear();
        } else if (const int k = managedAccountIndex(t); k > 0) {
          e.listCode = t;
          we5[size_t(r)]->setText(ManagedAccountNames[size_t(k)]);
        } else {
          e.listCode.clear();
          box->clear();
          we5[size_t(r)]->clear();
          wf12->setText(QStringLiteral("    无此管理账户"));
        }
        break;
      case 5:
        if (!items) e.listName = t;
        break;
      case 6:
        if (!items) e.bankAccount = t;
        break;
      default: break;
    }
  }
  if (col == 3 && !items) showTotal();
}

void ChartWindow::an5_Click() {
  commitPendingColumns();
  const bool items = G().CommandCode == 143;
  if (!GridLocked) {
    if (items) {
      std::vector<units::ItemEntry> list;
      for (int i = 1; i < GridEntryCount; ++i) {
        const GridEntry& e = entry(i);
        list.push_back({e.code, e.name, e.amount1, e.amount2, e.listCode});
      }
      units::writeItems(std::move(list));
    } else {
      std::vector<units::UnitEntry> list;
      for (int i = 1; i < GridEntryCount; ++i) {
        const GridEntry& e = entry(i);
        list.push_back({e.code, e.name, e.balance, e.listCode, e.listName, e.bankAccount});
      }
      units::writeUnits(std::move(list));
    }
  }
  if (items) {
    fillLongList(Li4, {});
    Li4->hide();
    wf15->hide();
  }
  GridEntries.assign(1, {});
  CategoryNames.assign(1, {});
  ManagedAccountNames.assign(1, {});
  ExpenseAccountCount = 0;
  UnitBalanceTotal = 0;
  wf8->clear();
  wf12->clear();
  GridEntryCount = 0;
  emptyGrid();
  fm2->hide();
  hideWindow(*this);
  returnToMainWindow();
}

ChartWindow& vorn3() { return windowInstance<ChartWindow>(); }
