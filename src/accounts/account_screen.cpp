#include "accounts/chart_window.h"

#include <algorithm>
#include <numeric>

#include "accounts/chart.h"
#include "accounts/chart_print.h"
#include "common/events.h"
#include "common/long_list.h"
#include "common/numbers.h"
#include "common/text_box.h"
#include "common/window.h"
#include "platform/dialogs.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/record_types.h"

// The account panel: adding, renaming and deleting accounts (11), opening balances and accumulated amounts
// (13), journal accounts (17) and managed accounts (141), and the printed chart.

namespace {

const QString OneBlank = QStringLiteral(" ");
const QString TwoBlanks = QStringLiteral("  ");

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

// Reads the chart once and lists what the mode lists: every account (11, 141), the accounts without
// sub-accounts (13), those of level 1 and 2 (17). The chart's bytes stay while the window shows them: a row's
// mark and amounts are read from them when the row is shown or picked.
void ChartWindow::loadRows(int code) {
  using At = AccountRecord::At;
  Zh_ = RecordBytes::read(ZH_FILE, G().AccountCount - 1);
  const int n = Zh_.count();
  Codes_.clear();
  Names_.clear();
  for (int k = 1; k <= n; ++k) {
    Codes_.push_back(chart::codeOfField(Zh_.field(k, At::AccountCode, 8)));
    Names_.push_back(chart::fieldText(Zh_.text(k, At::AccountName, 22).left(11)));
  }
  Titles_ = chart::displayTitles(Codes_, Names_);
  if (code == 13 || code == 17) {
    const std::vector<bool> parents = chart::parentFlags(Codes_);
    RowRecordNumbers.assign(1, 0);
    for (int k = 1; k <= n; ++k) {
      if (parents[size_t(k - 1)]) continue;
      if (code == 17 && chart::codeLevel(Codes_[size_t(k - 1)]) == 3) continue;
      RowRecordNumbers.push_back(k);
    }
  } else {  // every account, row r showing record r
    RowRecordNumbers.resize(size_t(n) + 1);
    std::iota(RowRecordNumbers.begin(), RowRecordNumbers.end(), 0);
  }
  ChartListCount = int(RowRecordNumbers.size());
  fillList();
}

// The chart is read again at the next activation.
void ChartWindow::releaseReadRecords() {
  Zh_ = RecordBytes();
  Codes_ = std::vector<QString>();
  Names_ = std::vector<QString>();
  Titles_ = std::vector<QString>();
}

QString ChartWindow::rowCode(int row) const { return Codes_[size_t(RowRecordNumbers[size_t(row)] - 1)]; }

void ChartWindow::rereadRecord(int record) {
  const QByteArray bytes = files().read(ZH_FILE, record);
  if (record < 1 || record > Zh_.count() || bytes.size() != AccountRecord::Length) return;
  std::copy(bytes.cbegin(), bytes.cend(), Zh_.recordToChange(record));
  QString name = chart::fieldText(Zh_.text(record, AccountRecord::At::AccountName, 22).left(11));
  if (name == Names_[size_t(record - 1)]) return;  // the titles stand
  Names_[size_t(record - 1)] = std::move(name);
  Titles_ = chart::displayTitles(Codes_, Names_);
}

TitledRow ChartWindow::rowText(int code, int row) const {
  using At = AccountRecord::At;
  const int record = RowRecordNumbers[size_t(row)];
  const QString c = rowCode(row);
  // The names start in one column: after 8 characters, the mark of modes 141 and 17 counted as two.
  const int width = code == 17 ? 6 : 8;
  const QString blanks(std::max(1, width - int(c.size())), QLatin1Char(' '));
  const QString mark = code == 141  ? managedMark(Zh_.text(record, At::ManagedFlag, 1))
                       : code == 17 ? journalMark(Zh_.text(record, At::JournalFlag, 1))
                                    : QString();
  return {mark + c + blanks, Titles_[size_t(record - 1)]};
}

void ChartWindow::fillList() {
  // A row too long for the list shortens its parents' names first: it ends with the account's own name.
  Li1->fillTitled(ChartListCount - 1, [this, code = G().CommandCode](int row) {
    return row + 1 < ChartListCount ? rowText(code, row + 1) : TitledRow();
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
  EditName = Names_[size_t(record - 1)];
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
  } else if (std::find(Codes_.begin(), Codes_.end(), EditCode) != Codes_.end()) {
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

// Takes the amount of box wb3 .. wb6 and shows it as kept; an opening balance stands on one side only. A figure the
// box does not take leaves the amount as it was: false.
bool ChartWindow::takeAmount(int box) {
  if (G().CommandCode != 13) return true;
  boxEdited_[size_t(box)] = false;
  const BalanceCase c = balanceCase();
  if (box <= 4 && c != BalanceCase::A && c != BalanceCase::B) return true;
  if (box >= 5 && G().CurrentMonth == 1) return true;
  QLineEdit* own = box == 3 ? wb3 : box == 4 ? wb4 : box == 5 ? wb5 : wb6;
  const std::optional<double> typed = takeFigure(own);
  if (!typed) return false;
  double& amount = box == 3   ? EditOpeningDebit
                   : box == 4 ? EditOpeningCredit
                   : box == 5 ? EditCumulativeDebit
                              : EditCumulativeCredit;
  amount = *typed;
  own->setText(plainAmount(amount));
  if (box <= 4 && amount > 0) {
    (box == 3 ? EditOpeningCredit : EditOpeningDebit) = 0;
    (box == 3 ? wb4 : wb3)->clear();
    boxEdited_[size_t(box == 3 ? 4 : 3)] = false;
  }
  return true;
}

// A box typed into whose leaving was not reported (a click that took no focus) is taken now; false where one of
// them holds a figure it does not take.
bool ChartWindow::commitPendingBoxes() {
  bool taken = true;
  if (G().CommandCode == 11) {
    if (boxEdited_[2]) wb2_LostFocus();
    if (boxEdited_[1]) wb1_LostFocus();
  } else if (G().CommandCode == 13) {
    for (int b = 3; b <= 6; ++b)
      if (boxEdited_[size_t(b)] && !takeAmount(b)) taken = false;
  }
  return taken;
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
  if (!commitPendingBoxes()) return;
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
  // The month-end balances and the parents' sums follow in the same command, so that no kill before the exit
  // leaves openings and balances apart.
  chart::updateAndRollUp(record, [&](AccountRecord& a) {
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
  if (!commitPendingBoxes()) return;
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

void ChartWindow::dy1_Click() { chart::printChartOfAccounts(Codes_, Names_, G().UnitName); }

void ChartWindow::an3_Click() {
  Li1->clearRows();
  clearEntry();
  PickedRow = 0;
  ChartListCount = 0;
  RowRecordNumbers.clear();
  hideModeControls();
  Fm1->hide();
  hideWindow(*this);
  returnToMainWindow();
}
