#include "statements/income_statement_window.h"

#include <QFont>
#include <QFrame>

#include "common/controls.h"
#include "common/events.h"
#include "common/geometry.h"
#include "common/numbers.h"
#include "common/text_box.h"
#include "common/placed_controls.h"
#include "statements/statement_controls.h"
#include "store/globals.h"

using namespace statements;

namespace {

// A label in 宋体 at `points`.
QLabel* textLabel(QWidget* parent, const QString& name, const QString& text, int left, int top, int width, int height,
                  double points = 10.5) {
  auto* l = label(parent, name, text, left, top, width, height);
  l->setFont(songti(points));
  return l;
}

const QStringList& helpLines() {
  static const QStringList lines = {
      QStringLiteral("    可在本页进行如下操作:"), QStringLiteral("在“本月数”相应行次输入一级"),
      QStringLiteral("或二级科目的编码,在一级编码"), QStringLiteral("前加+号,在二级编码前加小数点,"),
      QStringLiteral("若有2个以上科目中间不能留空，"), QStringLiteral("则本行金额："),
      QStringLiteral("1.收入栏由定义科目的贷方发生"), QStringLiteral("  额及累计贷方发生额确定,"),
      QStringLiteral("2.支出栏由定义科目的借方发生"), QStringLiteral("  额及累计借方发生额确定,"),
      QStringLiteral("3.结余栏由定义科目的贷方余额"), QStringLiteral("  确定。"),
      QStringLiteral("预置科目及部分项目名称可以修"), QStringLiteral("改。"),
      QStringLiteral(" "), QStringLiteral(" "),
  };
  return lines;
}

// The sections' columns: name, formula or 本月数, 累计数.
struct SectionColumns {
  int name, formula, year;
  int nameWidth;
};
constexpr SectionColumns Columns[] = {{240, 2280, 3720, 2055}, {5160, 7080, 8520, 1935}, {9960, 11880, 13320, 1935}};

}  // namespace

IncomeStatementWindow::IncomeStatementWindow() : Window(QStringLiteral("vorn16")) {
  setWindowTitle(QStringLiteral("会计账务管理"));
  setFixedSize(twipsToPixels(15255), twipsToPixels(11055));
  setFont(songti(10.5));
  Fm1 = named(new QFrame(this), QStringLiteral("Fm1"));
  placeTwips(Fm1, 120, 0, 15015, 10935);

  Label1 = textLabel(Fm1, "Label1", QStringLiteral("收 入 支 出 表"), 6480, 720, 2535, 375);
  Label1->setFont(songti(15.75, true));
  bq10 = textLabel(Fm1, "bq10", QStringLiteral("编制单位："), 240, 1200, 1215, 375, 12);
  bq11 = textLabel(Fm1, "bq11", QString(), 1440, 1200, 3135, 345, 12);
  bq11->setIndent(2);  // clear of "编制单位：", whose place ends where the name's begins
  bq12 = textLabel(Fm1, "bq12", QString(), 6960, 1200, 2055, 345, 12);
  Label5 = textLabel(Fm1, "Label5", QStringLiteral("单位:元"), 13800, 1200, 975, 255, 12);
  textLabel(Fm1, "Label12", QStringLiteral("               收         入"), 240, 1560, 4935, 375, 12);
  textLabel(Fm1, "Label13", QStringLiteral("              支         出"), 5160, 1560, 4815, 375, 12);
  textLabel(Fm1, "Label14", QStringLiteral("              结         余"), 9960, 1560, 4815, 375, 12);
  const char* heads[3][3] = {{"Label2", "Label3", "Label4"}, {"Label6", "Label7", "Label8"}, {"Label9", "Label10", "Label11"}};
  for (int c = 0; c < 3; ++c) {
    const SectionColumns& col = Columns[c];
    textLabel(Fm1, heads[c][0], c == 0 ? QStringLiteral("      项   目") : QStringLiteral("     项   目"), col.name, 1920,
              col.nameWidth, 375);
    textLabel(Fm1, heads[c][1], QStringLiteral("    本月数"), col.formula, 1920, 1455, 375);
    textLabel(Fm1, heads[c][2], QStringLiteral("    累计数"), col.year, 1920, 1455, 375);
  }

  Cells<QLineEdit>* names[] = {&wb1, &wb4, &wb7};
  Cells<QLineEdit>* formulas[] = {&wb2, &wb5, &wb8};
  Cells<QLabel>* years[] = {&wb3, &wb6, &wb9};
  for (int c = 0; c < 3; ++c) {
    const SectionColumns& col = Columns[c];
    const int nameColumn = 3 * c + 1, formulaColumn = 3 * c + 2;
    for (int n = 1; n <= Lines; ++n) {
      const int top = 2280 + 360 * (n - 1), height = n == Lines ? 405 : 365;
      auto* name = named(new TextBox(Fm1), indexedName(qPrintable(QStringLiteral("wb%1").arg(nameColumn)), n));
      placeTwips(name, col.name, top, col.nameWidth, height);
      limitTyping(name, 12);
      auto* formula = named(new TextBox(Fm1), indexedName(qPrintable(QStringLiteral("wb%1").arg(formulaColumn)), n));
      placeTwips(formula, col.formula, top, 1455, height);
      limitTyping(formula, std::min(33, whole::charactersShown(formula, QLatin1Char('9'))));  // no more than it shows
      auto* year = named(new QLabel(Fm1), indexedName(qPrintable(QStringLiteral("wb%1").arg(3 * c + 3)), n));
      placeTwips(year, col.year, top, 1455, height);
      year->setFrameShape(QFrame::Box);
      (*names[c])[size_t(n)] = name;
      (*formulas[c])[size_t(n)] = formula;
      (*years[c])[size_t(n)] = year;
      const int k = 20 * c + n;
      whole::show(name, defaultLineName(k));
      for (QLineEdit* e : {name, formula}) {
        ev::onKeyDown(e, [this](int& key, int) {
          if (key == ev::KeyReturn) an3->setFocus();
        });
      }
      ev::onLostFocus(name, [this, nameColumn] { storeColumn(nameColumn); });
      ev::onLostFocus(formula, [this, formulaColumn] { storeColumn(formulaColumn); });
    }
  }

  const char* signatureLabels[] = {"Label44", "Label45", "Label46", "Label47"};
  const QString signatureTexts[] = {QStringLiteral("单位负责人:"), QStringLiteral("财务负责人:"), QStringLiteral("复核:"),
                                    QStringLiteral("制表:")};
  const int labelLefts[] = {240, 2520, 5160, 7920}, labelWidths[] = {1215, 1215, 615, 615};
  for (int i = 0; i < 4; ++i)
    textLabel(Fm1, signatureLabels[i], signatureTexts[i], labelLefts[i], 9000, labelWidths[i], 255);
  addSignatureBoxes(*this, Fm1, {1440, 3720, 5760, 8520}, 9000);

  bq15 = named(new QListWidget(Fm1), QStringLiteral("bq15"));
  placeTwips(bq15, 9960, 8880, 3375, 1740);
  bq15->addItems(helpLines());

  addStatementButtons(*this, Fm1, 13800, 9000, 240, 9480, 9500);
}

IncomeStatementWindow& vorn16() { return windowInstance<IncomeStatementWindow>(); }

QLineEdit* IncomeStatementWindow::nameBox(int k) const {
  const auto& cells = k <= 20 ? wb1 : k <= 40 ? wb4 : wb7;
  return cells[size_t(k % 20)];
}
QLineEdit* IncomeStatementWindow::formulaBox(int k) const {
  const auto& cells = k <= 20 ? wb2 : k <= 40 ? wb5 : wb8;
  return cells[size_t(k % 20)];
}
QLabel* IncomeStatementWindow::yearLabel(int k) const {
  const auto& cells = k <= 20 ? wb3 : k <= 40 ? wb6 : wb9;
  return cells[size_t(k % 20)];
}
