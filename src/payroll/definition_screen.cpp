// The definition screen of vorn7 (command 722): income items with their value cells, deductions with
// their pick lists and amount box, and the income-tax table; the value cells also serve personal data
// entry (731), where they hold the current employee's figures.
#include <QFont>
#include <cmath>
#include <QPalette>

#include "common/amount_text.h"
#include "common/events.h"
#include "common/file_guard.h"
#include "common/geometry.h"
#include "common/text_box.h"
#include "common/whole_text.h"
#include "common/numbers.h"
#include "payroll/payroll_controls.h"
#include "payroll/payroll_window.h"
#include "platform/dialogs.h"
#include "platform/file_error.h"
#include "store/globals.h"
#include "store/paths.h"

using namespace payroll;

namespace {

// A frame whose boxes are grid cells: as narrow as the system's, four Chinese characters fill a cell
// without margins. One style for the frame's cells together.
void holdsCells(QFrame* frame) {
  frame->setStyleSheet(QStringLiteral("QLineEdit { padding: 0px; margin: 0px; border: 1px solid #808080; }"));
}

// A cell of a frame made by holdsCells.
QLineEdit* cell(QWidget* parent, const QString& name, int left, int top, int width = 700, int height = 270) {
  auto* e = new TextBox(QStringLiteral(" "), parent);  // every cell starts with a single blank
  e->setObjectName(name);
  e->setTextMargins(0, 0, 0, 0);
  placeTwips(e, left, top, width, height);
  return e;
}

// An item's or a deduction's name keeps four Chinese characters.
constexpr int NameCharacters = 4;

// A weight or a count of days as typed, of as many figures as an amount. A cell too narrow for its figure scrolls
// while it is typed into and shows the figure's start when it is not.
constexpr Figures PayrollWeight = unroundedFigures(8);
// An item's coefficient to the cent, above 0 and up to 3, as the calculation takes it; a deduction's rate to the cent
// up to 0.2.
constexpr Figures Coefficient = Figures{1, 2}.above(0).upTo(3);
constexpr Figures DeductionRate = Figures{1, 2}.from(0).upTo(0.2);
// A rate of the tax table to the cent (0.45), up to its band's highest, and a threshold or a band's width in whole
// yuan.
constexpr Figures TaxRate = Figures{1, 2}.from(0);
constexpr Figures TaxBand = Figures{8, 0}.from(0);

void bold(QLabel* l, int points) {
  QFont f = l->font();
  f.setPointSize(points);
  f.setBold(true);
  l->setFont(f);
}

int command() { return G().CommandCode; }

const QString MethodItems[] = {QStringLiteral("比率扣除"), QStringLiteral("额定扣除")};
const QString BaseItems[] = {QStringLiteral("税前所得"), QStringLiteral("应税所得"), QStringLiteral("税后所得")};
const QString TargetItems[] = {QStringLiteral("个人承担"), QStringLiteral("企业承担")};

}  // namespace

void PayrollWindow::buildDefinitionFrames() {
  fm2 = named(new QFrame(this), "fm2");
  placeTwips(fm2, 0, 720, 11895, 5655);
  la6 = label(fm2, "la6", QString(), 4200, 180, 3600, 400);
  bold(la6, 12);
  la6->setAlignment(Qt::AlignCenter);
  La9 = label(fm2, "La9", QString(), 4200, 600, 3600, 300);
  La9->setAlignment(Qt::AlignCenter);
  // The message line of the definition and the personal data, beside the employee's name.
  bq11 = named(new MessageLabel(fm2), "bq11");
  placeTwips(bq11, 7920, 600, 3855, 300);

  Fm21 = named(new QFrame(fm2), "Fm21");
  holdsCells(Fm21);
  placeTwips(Fm21, 120, 1200, 11820, 1380);
  La5 = label(Fm21, "La5", QStringLiteral(" 工资所得项目："), 0, 60, 2400, 270);
  bold(La5, 9);
  La7 = label(Fm21, "La7", QString(), 9900, 60, 600, 270);
  Label3 = label(Fm21, "Label3", QStringLiteral("年"), 10500, 60, 300, 270);
  La8 = label(Fm21, "La8", QString(), 10800, 60, 360, 270);
  Label5 = label(Fm21, "Label5", QStringLiteral("月"), 11160, 60, 300, 270);
  La1 = label(Fm21, "La1", QStringLiteral(" 项目名称"), 0, 360, 1215, 255);
  La2 = label(Fm21, "La2", QStringLiteral(" 基准金额"), 0, 600, 1215, 255);
  La3 = label(Fm21, "La3", QStringLiteral(" 月工数或计权"), 0, 840, 1215, 255);
  La4 = label(Fm21, "La4", QStringLiteral(" 计算系数"), 0, 1080, 1215, 255);
  for (int k = 1; k <= IncomeItems; ++k) {
    const int left = 1200 + 700 * (k - 1);
    da[size_t(k)] = cell(Fm21, QStringLiteral("da%1").arg(k), left, 360);
    limitTyping(da[size_t(k)], NameCharacters);
    db[size_t(k)] = cell(Fm21, QStringLiteral("db%1").arg(k), left, 600);
    dc[size_t(k)] = cell(Fm21, QStringLiteral("dc%1").arg(k), left, 840);
    dd[size_t(k)] = cell(Fm21, QStringLiteral("dd%1").arg(k), left, 1080);
    limitTyping(db[size_t(k)], PayrollAmount);
    limitTyping(dc[size_t(k)], PayrollWeight);
    limitTyping(dd[size_t(k)], Coefficient);
    ev::onKeyDown(da[size_t(k)], [this, k](int& key, int) { da_KeyDown(k, key); });
    ev::onLostFocus(da[size_t(k)], [this, k] { da_LostFocus(k); });
    ev::onKeyDown(db[size_t(k)], [this, k](int& key, int) { db_KeyDown(k, key); });
    ev::onLostFocus(db[size_t(k)], [this, k] { db_LostFocus(k); });
    ev::onKeyDown(dc[size_t(k)], [this, k](int& key, int) { dc_KeyDown(k, key); });
    ev::onLostFocus(dc[size_t(k)], [this, k] { dc_LostFocus(k); });
    ev::onKeyDown(dd[size_t(k)], [this, k](int& key, int) { dd_KeyDown(k, key); });
    ev::onLostFocus(dd[size_t(k)], [this, k] { dd_LostFocus(k); });
  }

  Fm22 = named(new QFrame(fm2), "Fm22");
  holdsCells(Fm22);
  placeTwips(Fm22, 120, 2620, 7695, 1455);
  lb5 = label(Fm22, "lb5", QStringLiteral("所得扣除项目："), 0, 60, 2400, 270);
  bold(lb5, 9);
  Lb1 = label(Fm22, "Lb1", QStringLiteral(" 扣除项名称 "), 0, 360, 1215, 255);
  Lb2 = label(Fm22, "Lb2", QString(), 0, 600, 1215, 255);
  Lb3 = label(Fm22, "Lb3", QString(), 0, 840, 1215, 255);
  lb4 = label(Fm22, "lb4", QString(), 0, 1080, 1215, 255);
  for (int j = 1; j <= Deductions; ++j) {
    const int left = 1200 + 720 * (j - 1);
    ka[size_t(j)] = cell(Fm22, QStringLiteral("ka%1").arg(j), left, 360, 735);
    limitTyping(ka[size_t(j)], NameCharacters);
    kb[size_t(j)] = cell(Fm22, QStringLiteral("kb%1").arg(j), left, 600, 735);
    limitTyping(kb[size_t(j)], whole::charactersShown(kb[size_t(j)], QLatin1Char('9')));  // the mark and figure it shows
    kc[size_t(j)] = cell(Fm22, QStringLiteral("kc%1").arg(j), left, 840, 735);
    kd[size_t(j)] = cell(Fm22, QStringLiteral("kd%1").arg(j), left, 1080, 735);
    for (QLineEdit* pick : {kc[size_t(j)], kd[size_t(j)]}) limitTyping(pick, NameCharacters);
    ev::onKeyDown(ka[size_t(j)], [this, j](int& key, int) { ka_KeyDown(j, key); });
    ev::onLostFocus(ka[size_t(j)], [this, j] { ka_LostFocus(j); });
    auto onCellClick = [](QLineEdit* e, std::function<void()> h) {
      ev::onMouseUp(e, [h](int button, int, int, int) {
        if (button == 1) h();
      });
    };
    onCellClick(kb[size_t(j)], [this, j] { kb_Click(j); });
    onCellClick(kc[size_t(j)], [this, j] { kc_Click(j); });
    onCellClick(kd[size_t(j)], [this, j] { kd_Click(j); });
  }

  // The pick lists and the amount box, just right of the deduction grid, each level with its row.
  auto list = [this](const char* name, std::initializer_list<QString> items, int top, int height) {
    auto* l = named(new QListWidget(fm2), name);
    for (const QString& s : items) l->addItem(s);
    placeTwips(l, 7815, top, 1095, height);
    l->hide();
    return l;
  };
  Li2 = list("Li2", {MethodItems[0], MethodItems[1]}, 3220, 600);
  Li3 = list("Li3", {BaseItems[0], BaseItems[1], BaseItems[2]}, 3460, 780);
  Li4 = list("Li4", {TargetItems[0], TargetItems[1]}, 3700, 600);
  ev::onClick(Li2, [this] { Li2_Click(); });
  ev::onClick(Li3, [this] { Li3_Click(); });
  ev::onClick(Li4, [this] { Li4_Click(); });
  for (QListWidget* l : {Li2, Li3, Li4}) ev::onLostFocus(l, [l] { l->hide(); });

  fm221 = named(new QFrame(fm2), "fm221");
  fm221->setFrameShape(QFrame::Box);
  placeTwips(fm221, 7815, 2980, 1095, 495);
  lb7 = label(fm221, "lb7", QString(), 30, 15, 1035, 210);
  wk1 = named(new TextBox(fm221), "wk1");
  placeTwips(wk1, 30, 225, 1035, 255);
  limitTyping(wk1, PayrollAmount);  // a rate or a fixed amount
  fm221->hide();
  ev::onKeyDown(wk1, [this](int& key, int s) { wk1_KeyDown(key, s); });
  ev::onLostFocus(wk1, [this] { wk1_LostFocus(); });

  lb6 = label(fm2, "lb6", QString(), 240, 4140, 11000, 300);
  lb8 = label(fm2, "lb8", QString(), 240, 4440, 11400, 300);
  QPalette purple = lb8->palette();
  purple.setColor(QPalette::WindowText, QColor(0x80, 0x00, 0x80));
  lb8->setPalette(purple);
  an5 = button(fm2, "an5", QStringLiteral("退 出"), 9600, 5160);
  ev::onClick(an5, [this] { an5_Click(); });

  // The income-tax table.
  fm4 = named(new QFrame(this), "fm4");
  holdsCells(fm4);
  placeTwips(fm4, 360, 5520, 8775, 855);
  Label4 = label(fm4, "Label4", QStringLiteral("个人所得税：(税率/应税所得_从左到右按相应档次逐级填写)"), 120, 0, 8000, 240);
  Label8 = label(fm4, "Label8", QStringLiteral("扣除数 "), 0, 240, 735, 240);
  Label6 = label(fm4, "Label6", QStringLiteral("税率"), 720, 240, 700, 240);
  // Beside the box of the first deduction, which ends a pixel into it, up to the first band's box.
  Label7 = label(fm4, "Label7", QStringLiteral("应税所得 "), 750, 520, 690, 240);
  whole::narrowToFit(Label7, Label7->text());
  kf[0] = cell(fm4, QStringLiteral("kf0"), 0, 480, 735);
  for (int k = 1; k <= TaxBands; ++k) {
    ke[size_t(k)] = cell(fm4, QStringLiteral("ke%1").arg(k), 1440 + 720 * (k - 1), 240, 735);
    limitTyping(ke[size_t(k)], TaxRate.upTo(taxRateLimit(k)));
    kf[size_t(k)] = cell(fm4, QStringLiteral("kf%1").arg(k), 1440 + 720 * (k - 1), 480, 735);
    ev::onKeyDown(ke[size_t(k)], [this, k](int& key, int) { ke_KeyDown(k, key); });
    ev::onLostFocus(ke[size_t(k)], [this, k] { takeRate(k); });
  }
  for (int k = 0; k <= TaxBands; ++k) {
    limitTyping(kf[size_t(k)], TaxBand);
    ev::onKeyDown(kf[size_t(k)], [this, k](int& key, int) { kf_KeyDown(k, key); });
    ev::onLostFocus(kf[size_t(k)], [this, k] { kf_LostFocus(k); });
  }
  setTabOrder(kf[0], kf[1]);
  for (int k = 1; k < TaxBands; ++k) setTabOrder(kf[size_t(k)], kf[size_t(k + 1)]);
}

// ---- opening the definition screen ----

void PayrollWindow::showDefinition() {
  takeInput(true);
  fm2->show();
  an5->show();
  fm4->show();
  la6->setText(QStringLiteral("工资表项目定义"));
  La3->setText(QStringLiteral(" 月工数或计权"));
  lb6->setText(QStringLiteral("注:月工数或计权、计算系数必须输入相应数据，项目名称可修改并请靠前排列。"));
  lb8->setText(QStringLiteral("栏目内只定义全体员工都相同的数据.扣除方式、扣除基准、扣除对象点击相应栏目选择输入后才有效。"));
  Lb2->setText(QStringLiteral(" 扣除方式"));
  Lb3->setText(QStringLiteral(" 扣除基准"));
  lb4->setText(QStringLiteral(" 扣除对象"));
  Grid = loadDefinition();
  for (int k = 1; k <= IncomeItems; ++k) da[size_t(k)]->setText(Grid.itemName(k));
  for (int j = 1; j <= Deductions; ++j) ka[size_t(j)]->setText(Grid.deductionName(j));
  for (int k = 1; k <= IncomeItems; ++k) Grid.itemName(k) = Trim(da[size_t(k)]->text());
  for (int j = 1; j <= Deductions; ++j) Grid.deductionName(j) = Trim(ka[size_t(j)]->text());

  kf[0]->setText(generalNumber(Grid.taxThreshold()));
  for (int k = 1; k <= TaxBands; ++k) {
    ke[size_t(k)]->setText(twoDecimals5(Grid.taxRate(k)));
    kf[size_t(k)]->setText(generalNumber(Grid.taxWidth(k)));
  }

  for (int k = 1; k <= IncomeItems; ++k)
    if (ToCents(Grid.itemBase(k)) != 0) db[size_t(k)]->setText(generalNumber(Grid.itemBase(k)));
  for (int k = 1; k <= IncomeItems; ++k)
    if (ToCents(Grid.itemDays(k)) != 0) dc[size_t(k)]->setText(generalNumber(Grid.itemDays(k)));
  for (int k = 1; k <= IncomeItems; ++k)
    if (ToCents(Grid.itemCoefficient(k)) != 0) dd[size_t(k)]->setText(twoDecimals5(Grid.itemCoefficient(k)));
  for (int k = 1; k <= IncomeItems; ++k) {
    double& c = Grid.itemCoefficient(k);
    if (!(c > 0) || c > 3) {
      c = 1;
      dd[size_t(k)]->setText(QStringLiteral("1"));
    }
    if (Grid.itemName(k).isEmpty()) clearItem(k);
  }
  showDeductions();
  da[1]->setFocus();
}

void PayrollWindow::showDeductions() {
  for (int j = 1; j <= Deductions; ++j)
    kb[size_t(j)]->setText(Grid.deductionMethod(j) + methodNumberText(RoundToCents(Grid.deductionValue(j))));
  for (int j = 1; j <= Deductions; ++j) {
    if (Grid.deductionTarget(j) == QStringLiteral("g")) kd[size_t(j)]->setText(TargetItems[0]);
    if (Grid.deductionTarget(j) == QStringLiteral("q")) kd[size_t(j)]->setText(TargetItems[1]);
  }
  for (int j = 1; j <= Deductions; ++j) {
    const QString base = Grid.deductionBase(j);
    if (base == QStringLiteral("1")) kc[size_t(j)]->setText(BaseItems[0]);
    if (base == QStringLiteral("2")) makeIncomeTax(j, false);
    if (base == QStringLiteral("3")) kc[size_t(j)]->setText(BaseItems[2]);
    if (Grid.deductionName(j).isEmpty()) resetDeduction(j);
  }
}

// Deduction j becomes the income tax: named 所得税, at a rate, borne by the employee. At the opening
// of the screen the stored method stays; only the cell shows the rate mark.
void PayrollWindow::makeIncomeTax(int j, bool setMethod) {
  kc[size_t(j)]->setText(BaseItems[1]);
  ka[size_t(j)]->setText(QStringLiteral("所得税"));
  Grid.deductionName(j) = QStringLiteral("所得税");
  kb[size_t(j)]->setText(QStringLiteral("*"));
  if (setMethod) Grid.deductionMethod(j) = QStringLiteral("*");
  kd[size_t(j)]->setText(TargetItems[0]);
  Grid.deductionTarget(j) = QStringLiteral("g");
}

void PayrollWindow::clearItem(int k) {
  Grid.itemBase(k) = Grid.itemDays(k) = Grid.itemCoefficient(k) = 0;
  db[size_t(k)]->setText(QString());
  dc[size_t(k)]->setText(QString());
  dd[size_t(k)]->setText(QString());
}

void PayrollWindow::resetDeduction(int j) {
  Grid.deductionValue(j) = 0;
  Grid.deductionMethod(j) = Grid.deductionBase(j) = Grid.deductionTarget(j) = QStringLiteral(" ");
  kb[size_t(j)]->setText(QString());
  kd[size_t(j)]->setText(QString());
  kc[size_t(j)]->setText(QString());
}

void PayrollWindow::aa5() {
  for (auto* row : {&db, &dc, &dd})
    for (int k = 1; k <= IncomeItems; ++k) (*row)[size_t(k)]->setText(QString());
  for (int j = 1; j <= Deductions; ++j) kb[size_t(j)]->setText(QString());
}

// ---- income items ----

void PayrollWindow::da_KeyDown(int k, int& key) {
  if (key == ev::KeyReturn && command() == 722) db[size_t(k)]->setFocus();
}

void PayrollWindow::da_LostFocus(int k) {
  if (command() != 722 || !fm2->isVisible()) return;
  Grid.itemName(k) = Trim(da[size_t(k)]->text());
  if (Grid.itemName(k).isEmpty()) clearItem(k);
}

void PayrollWindow::db_KeyDown(int k, int& key) {
  if (key != ev::KeyReturn) return;
  if (command() == 722) dc[size_t(k)]->setFocus();
  if (command() == 731) (k < IncomeItems ? db[size_t(k + 1)] : dc[1])->setFocus();
}

void PayrollWindow::dc_KeyDown(int k, int& key) {
  if (key != ev::KeyReturn) return;
  if (command() == 722) dd[size_t(k)]->setFocus();
  if (command() == 731) (k < IncomeItems ? dc[size_t(k + 1)] : dd[1])->setFocus();
}

void PayrollWindow::dd_KeyDown(int k, int& key) {
  if (key != ev::KeyReturn) return;
  if (command() == 722) (k < IncomeItems ? da[size_t(k + 1)] : ka[1])->setFocus();
  if (command() == 731) (k < IncomeItems ? dd[size_t(k + 1)] : kb[1])->setFocus();
}

// The value a value cell stands for: the definition's under 722, the current employee's under 731
// (nullptr while no employee is shown, or under another command).
double* PayrollWindow::valueOf(int row, int k) {
  if (!fm2->isVisible()) return nullptr;
  if (command() == 722)
    return row == 2 ? &Grid.itemBase(k) : row == 3 ? &Grid.itemDays(k) : &Grid.itemCoefficient(k);
  if (command() == 731) {
    PayrollRecord* e = currentEmployee();
    if (!e) return nullptr;
    PayrollIncomeItem& item = e->IncomeItem[size_t(k)];
    return row == 2 ? &item.Base : row == 3 ? &item.Attendance : &item.Coefficient;
  }
  return nullptr;
}

// A value cell's figure as its cell takes it, shown as kept (a zero as a blank cell); one it refuses leaves the value.
void PayrollWindow::takeValue(QLineEdit* cell, double* v, QString (*shown)(double)) {
  if (const std::optional<double> typed = takeFigure(cell)) {
    *v = *typed;
    cell->setText(ToCents(*v) != 0 ? shown(*v) : QString());
  }
}

void PayrollWindow::db_LostFocus(int k) {
  double* v = valueOf(2, k);
  if (!v) return;
  QLineEdit* c = db[size_t(k)];
  if (Grid.itemName(k).isEmpty()) {
    *v = 0;
    c->setText(QString());
  } else if (command() == 731 && ToCents(Grid.itemBase(k)) != 0) {
    *v = RoundToCents(Grid.itemBase(k));  // the common base amount wins
    c->setText(generalNumber(Grid.itemBase(k)));
  } else {
    takeValue(c, v, [](double x) { return generalNumber(x); });
  }
}

void PayrollWindow::dc_LostFocus(int k) {
  double* v = valueOf(3, k);
  if (!v) return;
  if (Grid.itemName(k).isEmpty()) {
    *v = 0;
    dc[size_t(k)]->setText(QString());
  } else {
    takeValue(dc[size_t(k)], v, [](double x) { return generalNumber(x); });
  }
}

void PayrollWindow::dd_LostFocus(int k) {
  double* v = valueOf(4, k);
  if (!v) return;
  if (Grid.itemName(k).isEmpty()) {
    *v = 0;
    dd[size_t(k)]->setText(QString());
  } else {
    takeValue(dd[size_t(k)], v, twoDecimals5);
  }
}

// ---- deductions ----

void PayrollWindow::ka_KeyDown(int j, int& key) {
  if (key == ev::KeyReturn && command() == 722) (j < Deductions ? ka[size_t(j + 1)] : da[1])->setFocus();
}

void PayrollWindow::ka_LostFocus(int j) {
  if (command() != 722 || !fm2->isVisible()) return;
  Grid.deductionName(j) = Trim(ka[size_t(j)]->text());
  if (Grid.deductionName(j).isEmpty()) resetDeduction(j);
}

namespace {
// Opens a pick list with nothing chosen, so that a click on any item is a pick.
void openList(QListWidget* l) {
  const bool blocked = l->blockSignals(true);
  l->setCurrentRow(-1);
  l->blockSignals(blocked);
  l->show();
  l->raise();
  l->setFocus();
}
}  // namespace

void PayrollWindow::kb_Click(int j) {
  if (Grid.deductionName(j).isEmpty()) return;
  ChosenCell = j;
  if (command() == 722) openList(Li2);
  if (command() == 731) openAmountBox(j);
}

void PayrollWindow::kc_Click(int j) {
  if (command() != 722 || Grid.deductionName(j).isEmpty()) return;
  ChosenCell = 9 + j;
  openList(Li3);
}

void PayrollWindow::kd_Click(int j) {
  if (command() != 722 || Grid.deductionName(j).isEmpty()) return;
  ChosenCell = 18 + j;
  openList(Li4);
}

void PayrollWindow::Li2_Click() {
  const int item = Li2->currentRow();
  if (item < 0 || ChosenCell < 1 || ChosenCell > 9) return;
  const int j = ChosenCell;
  Grid.deductionMethod(j) = item == 0 ? QStringLiteral("*") : QStringLiteral("-");
  if (Grid.deductionName(j).isEmpty()) Grid.deductionMethod(j) = QStringLiteral(" ");
  limitTyping(wk1, item == 0 ? DeductionRate : PayrollAmount);
  fm221->show();
  fm221->raise();
  lb7->setText(item == 0 ? QStringLiteral("扣除率：") : QStringLiteral("扣除额："));
  wk1->setFocus();
  Li2->hide();
}

void PayrollWindow::Li3_Click() {
  const int item = Li3->currentRow();
  if (item < 0 || ChosenCell < 10 || ChosenCell > 18) return;
  const int j = ChosenCell - 9;
  if (item == 0) {
    Grid.deductionBase(j) = QStringLiteral("1");
    kc[size_t(j)]->setText(BaseItems[0]);
  } else if (item == 1) {
    Grid.deductionBase(j) = QStringLiteral("2");
    makeIncomeTax(j, true);
  } else {
    Grid.deductionBase(j) = QStringLiteral("3");
    kc[size_t(j)]->setText(BaseItems[2]);
  }
  Li3->hide();
}

void PayrollWindow::Li4_Click() {
  const int item = Li4->currentRow();
  if (item < 0 || ChosenCell < 19 || ChosenCell > 27) return;
  const int j = ChosenCell - 18;
  Grid.deductionTarget(j) = item == 0 ? QStringLiteral("g") : QStringLiteral("q");
  kd[size_t(j)]->setText(TargetItems[item == 0 ? 0 : 1]);
  Li4->hide();
}

void PayrollWindow::wk1_KeyDown(int& key, int) {
  if (key == ev::KeyReturn) storeAmountBox();
}

void PayrollWindow::wk1_LostFocus() {
  if (fm221->isVisible()) storeAmountBox();
}

void PayrollWindow::storeAmountBox() {
  if (command() == 731) {
    storeEmployeeAmount();
    return;
  }
  if (command() != 722) return;
  if (ChosenCell >= 1 && ChosenCell <= 9) {
    const int j = ChosenCell;
    if (const std::optional<double> v = takeFigure(wk1)) Grid.deductionValue(j) = *v;
    kb[size_t(j)]->setText(Grid.deductionMethod(j) + methodNumberText(RoundToCents(Grid.deductionValue(j))));
  }
  fm221->hide();
}

// ---- the income-tax table ----

bool PayrollWindow::takeRate(int k) {
  if (command() != 722 || !fm4->isVisible()) return true;
  // A rate above its band's highest is refused: the box shows the band's rate again, and the entry stays there.
  const std::optional<double> r = takeFigure(ke[size_t(k)]);
  if (!r) return false;
  Grid.taxRate(k) = *r;
  ke[size_t(k)]->setText(twoDecimals5(*r));
  return true;
}

void PayrollWindow::ke_KeyDown(int k, int& key) {
  if (key == ev::KeyReturn && takeRate(k)) kf[size_t(k)]->setFocus();
}

void PayrollWindow::kf_KeyDown(int k, int& key) {
  if (key != ev::KeyReturn) return;
  if (k == 0) ke[1]->setFocus();
  else if (k < TaxBands) ke[size_t(k + 1)]->setFocus();
  else an5->setFocus();
}

void PayrollWindow::kf_LostFocus(int k) {
  if (command() != 722 || !fm4->isVisible()) return;
  const std::optional<double> v = takeFigure(kf[size_t(k)]);
  if (!v) return;
  (k == 0 ? Grid.taxThreshold() : Grid.taxWidth(k)) = *v;
  kf[size_t(k)]->setText(generalNumber(*v));
}

// ---- leaving ----

void PayrollWindow::an5_Click() {
  auto leaveDefinition = [this] {
    aa5();
    for (auto* row : {&ka, &kc, &kd})
      for (int j = 1; j <= Deductions; ++j) (*row)[size_t(j)]->setText(QString());
    fm2->hide();
    fm4->hide();
    leave();
  };
  // The calculation made due, then the definition; a file that refuses them is named and nothing is written.
  storeOnLeaving([this] { changeMarkedDue([this] { storeDefinition(Grid); }); }, leaveDefinition);
  leaveDefinition();
}
