// Personal data entry of vorn7 (command 731): the employee list, the current employee's figures in
// the grids of the definition screen, the personal data frame and the fixed deduction amounts. The
// list is made from the rows' codes and names; an employee's entry is read when picked, and the
// month's rows are written back once when the screen is left.
#include <QFont>
#include <QHash>
#include <algorithm>
#include <cstring>

#include "common/amount_text.h"
#include "common/events.h"
#include "common/file_guard.h"
#include "common/geometry.h"
#include "common/long_list.h"
#include "common/numbers.h"
#include "common/text_box.h"
#include "payroll/payroll_controls.h"
#include "payroll/payroll_window.h"
#include "platform/record_file.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/paths.h"

using namespace payroll;

namespace {
using At = PayrollRecord::At;

// A stored text as a box shows it: without trailing blanks and never-written bytes.
QString shown(const QString& field) {
  QString s = field;
  s.remove(QChar());
  return RTrim(s);
}
}  // namespace

void PayrollWindow::buildPersonalFrames() {
  fm3 = named(new QFrame(this), "fm3");
  fm3->setFrameShape(QFrame::Box);
  placeTwips(fm3, 8400, 3360, 3495, 4815);
  Label9 = label(fm3, "Label9", QStringLiteral("点击列表人员录入工资数据: "), 60, 60, 3375, 270);
  Li5 = named(new LongListView(fm3), "Li5");
  QFont listFont(QStringLiteral("宋体"));
  listFont.setPointSizeF(10.5);
  listFont.setBold(true);
  Li5->setFont(listFont);
  placeTwips(Li5, 0, 360, 3495, 4050);
  an6 = button(fm3, "an6", QStringLiteral("退   出"), 0, 4410, 3495, 405);
  ev::onClick(Li5, [this] { Li5_Click(); });
  ev::onClick(an6, [this] { an6_Click(); });

  fm5 = named(new QFrame(this), "fm5");
  fm5->setFrameShape(QFrame::Box);
  // The address box is wider than the others: an address of its 16 characters at the narrowest type.
  placeTwips(fm5, 4920, 6240, 3285, 1335);
  const int line = 255, captionWidth = 900, boxLeft = 960, boxWidth = 1875, addressWidth = 2265;
  label(fm5, "Label10", QStringLiteral(" 性 别： "), 30, 15, captionWidth, line);
  df1 = named(new QRadioButton(QStringLiteral("男"), fm5), "df1");
  placeTwips(df1, boxLeft, 15, 700, line);
  df0 = named(new QRadioButton(QStringLiteral("女"), fm5), "df0");
  placeTwips(df0, boxLeft + 780, 15, 700, line);
  const char* captions[] = {" 年 龄", "身份证号", " 住 址 ", " 电 话 "};
  const char* names[] = {"df2", "df3", "df4", "df5"};
  QLineEdit** boxes[] = {&df2, &df3, &df4, &df5};
  for (int i = 0; i < 4; ++i) {
    const int top = 15 + line * (i + 1);
    label(fm5, "", QString::fromUtf8(captions[i]), 30, top, captionWidth, line);
    QLineEdit* e = named(new TextBox(fm5), names[i]);
    placeTwips(e, boxLeft, top, i == 2 ? addressWidth : boxWidth, line);
    *boxes[i] = e;
    const int k = i + 2;
    ev::onKeyDown(e, [this, k](int& key, int) { df_KeyDown(k, key); });
  }
  // Age, identity number, address and telephone as their fields keep them.
  limitTyping(df2, Figures{4, 0}.from(0));  // whole years: 36.5 is kept as 36
  limitTyping(df3, 18);
  limitTyping(df4, 16);
  limitTyping(df5, 12);
  ev::onClick(df0, [this] { df0_Click(); });
  ev::onClick(df1, [this] { df1_Click(); });
  ev::onLostFocus(df2, [this] { df2_LostFocus(); });
  ev::onLostFocus(df3, [this] { df3_LostFocus(); });
  ev::onLostFocus(df4, [this] { df4_LostFocus(); });
  ev::onLostFocus(df5, [this] { df5_LostFocus(); });
}

PayrollRecord* PayrollWindow::currentEmployee() {
  if (!EmployeeShown || G().CommandCode != 731) return nullptr;
  return &Current;
}

// The value cells, amount cells, gender options and personal boxes take input only while an
// employee is shown; the name, base and target cells never do on this screen.
void PayrollWindow::takeInput(bool on) {
  for (auto* row : {&db, &dc, &dd})
    for (int k = 1; k <= IncomeItems; ++k) (*row)[size_t(k)]->setReadOnly(!on);
  for (int k = 1; k <= IncomeItems; ++k) da[size_t(k)]->setReadOnly(G().CommandCode == 731);
  for (auto* row : {&ka, &kb, &kc, &kd})
    for (int j = 1; j <= Deductions; ++j) (*row)[size_t(j)]->setReadOnly(G().CommandCode == 731);
  for (QLineEdit* e : {df2, df3, df4, df5}) e->setReadOnly(!on);
  df0->setEnabled(on);
  df1->setEnabled(on);
}

void PayrollWindow::clearPersonalData() {
  for (QRadioButton* r : {df0, df1}) {
    r->setAutoExclusive(false);
    r->setChecked(false);
    r->setAutoExclusive(true);
  }
  for (QLineEdit* e : {df2, df3, df4, df5}) e->clear();
}

// ---- opening the screen ----

void PayrollWindow::showPersonalData() {
  Globals& g = G();
  Grid = loadDefinition();
  ClearUnnamed = [&] {
    for (int k = 1; k <= IncomeItems; ++k)
      if (Grid.itemName(k).isEmpty()) return true;
    for (int j = 1; j <= Deductions; ++j)
      if (Grid.deductionName(j).isEmpty()) return true;
    return false;
  }();
  EditedRows.clear();

  // The rows' trimmed codes and names: the entries themselves are read when an employee is picked and
  // when the screen is left.
  files().requireOpen(GX_FILE);  // a file that could not be opened is not read as an empty one
  MonthRowCount = files().isOpen(GX_FILE) ? std::max(g.PayrollRecordCount - 1, 0) : 0;
  const int rows = MonthRowCount;
  ListedHeads = readRowHeads(rows);
  ListedCodes = rowCodes(ListedHeads, rows);

  // The first record of each department and team code.
  GroupRecords.clear();
  for (int r = 1; r <= rows; ++r) {
    const QString& code = ListedCodes[size_t(r - 1)];
    if (code.size() != 2 && code.size() != 4) continue;
    const CodeKey key = rowCodeKeyOf(ListedHeads.record(r));
    if (!GroupRecords.contains(key)) GroupRecords.insert(key, r);
  }
  const std::vector<int> employees = employeeRows(ListedCodes);
  ListedCount = int(employees.size()) + 1;
  EmployeeRecords.assign(1, 0);
  EmployeeRecords.insert(EmployeeRecords.end(), employees.begin(), employees.end());

  fm2->show();
  an5->hide();  // the definition's exit, which would store the definition, lies under the personal data
  fm3->show();
  fm5->show();
  fm3->raise();
  fm5->raise();
  la6->setText(QStringLiteral("个人工资数据"));
  Lb2->setText(QStringLiteral(" 扣除额"));
  lb8->setText(QStringLiteral("“扣除额”只能在“额定扣除”方式的栏目内填写."));
  lb6->setText(QStringLiteral("注:必须在相应栏目内填写个人数据.考勤或得权=月实际工作日数或实际所得权数."));
  La3->setText(QStringLiteral(" 考勤或得权"));
  for (int k = 1; k <= IncomeItems; ++k) da[size_t(k)]->setText(Grid.itemName(k));
  aa5();
  for (auto* row : {&ka, &kc, &kd})
    for (int j = 1; j <= Deductions; ++j) (*row)[size_t(j)]->setText(QString());
  clearPersonalData();
  EmployeeShown = false;
  takeInput(false);
  // Row i of the list is employee i + 1, its text made when it is shown.
  Li5->fillTitled(ListedCount - 1,
                  [this](int i) { return i + 1 < int(EmployeeRecords.size()) ? listText(i + 1) : TitledRow(); });
  Li5->setFocus();
}

QString PayrollWindow::listedName(int k) const { return rowNameOf(ListedHeads.record(k)); }

// The entry of an employee as it passes through the window's tables: the name's first 8 characters,
// and the figures of items and deductions without a name cleared (an amount of 0 is eight zero bytes).
void PayrollWindow::passThrough(char* record) const {
  moveRow(record, record);
  if (!ClearUnnamed) return;
  for (int k = 1; k <= IncomeItems; ++k)
    if (Grid.itemName(k).isEmpty())
      for (int f : {At::Base, At::Attendance, At::Coefficient, At::Result}) std::memset(record + At::item(k) + f, 0, 8);
  for (int j = 1; j <= Deductions; ++j)
    if (Grid.deductionName(j).isEmpty())
      for (int f : {At::FixedAmount, At::Amount}) std::memset(record + At::deduction(j) + f, 0, 8);
}

QByteArray PayrollWindow::employeeEntry(int r) const {
  const auto edited = EditedRows.find(r);
  if (edited != EditedRows.end()) return edited->second;
  QByteArray record = files().file(GX_FILE).read(r);
  passThrough(record.data());
  return record;
}

// The list text of employee `e`: the code to six columns, then department.team.name for an employee
// of a team, department.name for one of a department, the whole name field otherwise; a department
// or team by the first six characters of the name of the first row of its code.
TitledRow PayrollWindow::listText(int e) const {
  const int r = EmployeeRecords[size_t(e)];
  const QString& code = ListedCodes[size_t(r - 1)];
  const QString name = listedName(r);
  auto group = [&](int width) {
    const int k = GroupRecords.value(rowCodeKeyOf(ListedHeads.record(r)).head(width));
    return k > 0 ? Trim(listedName(k).left(6)) : QString();
  };
  const QString lead = code + QString(std::max<qsizetype>(0, 6 - code.size()), QLatin1Char(' '));
  // A row too long for the list shortens the department and team first: it ends with the employee's name.
  if (code.size() == 4) return {lead, group(2) + u'.' + Trim(name), u'.'};
  if (code.size() == 6) return {lead, group(2) + u'.' + group(4) + u'.' + Trim(name), u'.'};
  return {lead, name, u'.'};
}

// ---- picking an employee ----

void PayrollWindow::keepCurrent() {
  if (!EmployeeShown) return;
  const int r = EmployeeRecords[size_t(PickedPosition)];
  EditedRows[r] = Current.encode();
}

void PayrollWindow::Li5_Click() {
  if (G().CommandCode != 731 || !fm3->isVisible()) return;
  const int m = Li5->currentRow();
  if (m < 0 || m + 1 >= int(EmployeeRecords.size())) return;
  keepCurrent();
  PickedPosition = m + 1;
  Current = PayrollRecord::decode(employeeEntry(EmployeeRecords[size_t(PickedPosition)]));
  EmployeeShown = true;
  takeInput(true);
  showEmployee();
}

void PayrollWindow::showEmployee() {
  PayrollRecord& e = Current;
  La9->setText(listedName(EmployeeRecords[size_t(PickedPosition)]));
  aa5();
  clearPersonalData();
  for (int j = 1; j <= Deductions; ++j) ka[size_t(j)]->setText(QString());
  for (int k = 1; k <= IncomeItems; ++k) {
    PayrollIncomeItem& item = e.IncomeItem[size_t(k)];
    if (ToCents(Grid.itemBase(k)) != 0) item.Base = Grid.itemBase(k);  // the common base amount wins
    if (ToCents(item.Base) != 0) db[size_t(k)]->setText(generalNumber(item.Base));
  }
  for (int k = 1; k <= IncomeItems; ++k) {
    const double a = e.IncomeItem[size_t(k)].Attendance;
    if (ToCents(a) != 0) dc[size_t(k)]->setText(generalNumber(a));
  }
  for (int k = 1; k <= IncomeItems; ++k) {
    double& c = e.IncomeItem[size_t(k)].Coefficient;
    if (ToCents(c) != 0) {
      dd[size_t(k)]->setText(twoDecimals5(c));
    } else if (ToCents(Grid.itemCoefficient(k)) != 0) {
      c = Grid.itemCoefficient(k);  // the common coefficient fills a zero
      dd[size_t(k)]->setText(twoDecimals5(c));
    }
    if (Grid.itemName(k).isEmpty()) {
      c = 0;
      dd[size_t(k)]->setText(QString());
    }
  }
  for (int j = 1; j <= Deductions; ++j) {
    if (Grid.deductionMethod(j) != QLatin1String("-")) continue;
    ka[size_t(j)]->setText(Grid.deductionName(j));
    double& amount = e.Deduction[size_t(j)].FixedAmount;
    if (ToCents(Grid.deductionValue(j)) != 0) amount = Grid.deductionValue(j);  // the common amount wins
    if (ToCents(amount) != 0) kb[size_t(j)]->setText(twoDecimals5(amount));
  }
  if (e.Gender == QLatin1String("o")) df0->setChecked(true);
  if (e.Gender == QLatin1String("i")) df1->setChecked(true);
  df2->setText(QString::number(e.Age));
  df3->setText(shown(e.IdNumber));
  df4->setText(shown(e.Address));
  df5->setText(shown(e.Phone));
}

// ---- the personal data ----

void PayrollWindow::df0_Click() {
  if (PayrollRecord* e = currentEmployee(); e && df0->isChecked()) e->Gender = QStringLiteral("o");
}

void PayrollWindow::df1_Click() {
  if (PayrollRecord* e = currentEmployee(); e && df1->isChecked()) e->Gender = QStringLiteral("i");
}

void PayrollWindow::df_KeyDown(int k, int& key) {
  if (key != ev::KeyReturn) return;
  if (k == 2) df3->setFocus();
  if (k == 3) df4->setFocus();
  if (k == 4) df5->setFocus();
  if (k == 5) Li5->setFocus();
}

void PayrollWindow::df2_LostFocus() {
  PayrollRecord* e = currentEmployee();
  if (!e) return;
  if (const std::optional<double> age = takeFigure(df2)) {
    e->Age = WholeNumber16(*age);
    df2->setText(QString::number(e->Age));
  }
}
void PayrollWindow::df3_LostFocus() {
  if (PayrollRecord* e = currentEmployee()) e->IdNumber = Trim(df3->text());
}
void PayrollWindow::df4_LostFocus() {
  if (PayrollRecord* e = currentEmployee()) e->Address = Trim(df4->text());
}
void PayrollWindow::df5_LostFocus() {
  if (PayrollRecord* e = currentEmployee()) e->Phone = Trim(df5->text());
}

// ---- fixed deduction amounts ----

void PayrollWindow::openAmountBox(int j) {
  if (!EmployeeShown || Grid.deductionMethod(j) != QStringLiteral("-")) return;
  limitTyping(wk1, PayrollAmount);
  fm221->show();
  fm221->raise();
  lb7->setText(QStringLiteral("扣除额："));
  wk1->setFocus();
}

void PayrollWindow::storeEmployeeAmount() {
  PayrollRecord* e = currentEmployee();
  if (e && ChosenCell >= 1 && ChosenCell <= 9) {
    const int j = ChosenCell;
    double& amount = e->Deduction[size_t(j)].FixedAmount;
    if (const std::optional<double> typed = takeFigure(wk1)) amount = *typed;
    if (ToCents(Grid.deductionValue(j)) != 0) amount = Grid.deductionValue(j);  // the common amount wins
    kb[size_t(j)]->setText(twoDecimals5(amount));
  }
  fm221->hide();
}

// ---- leaving ----

void PayrollWindow::an6_Click() {
  if (G().CommandCode != 731) return;
  keepCurrent();
  auto leavePersonalData = [this] {
    fm2->hide();
    fm3->hide();
    fm5->hide();
    fm221->hide();
    Li5->clearRows();
    aa5();
    clearPersonalData();
    MonthRowCount = 0;
    EditedRows.clear();
    GroupRecords.clear();
    ListedCodes.clear();
    ListedHeads = RecordBytes();
    EmployeeRecords.assign(1, 0);
    EmployeeShown = false;
    La9->clear();
    leave();
  };
  // The calculation made due, then the rows; a failure puts both files back.
  storeOnLeaving(
      [this] {
        changeMarkedDue([this] {
          if (MonthRowCount == 0) return;
          // The month's rows, every employee's entry as it passed through the tables, those edited as edited.
          RecordBytes month = RecordBytes::read(GX_FILE, MonthRowCount);
          for (size_t e = 1; e < EmployeeRecords.size(); ++e) {
            const int r = EmployeeRecords[e];
            const auto edited = EditedRows.find(r);
            if (edited != EditedRows.end()) std::memcpy(month.recordToChange(r), edited->second.constData(), RecordLength);
            else passThrough(month.recordToChange(r));
          }
          RecordFile& gx = files().file(GX_FILE);
          gx.writeRange(1, month.bytes());
          gx.flush();
        });
      },
      leavePersonalData);
  leavePersonalData();
}
