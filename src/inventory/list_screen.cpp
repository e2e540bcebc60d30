// The screen of the stock categories (611) and the issuing (612) and sales (613) departments in fm2:
// entry of a new entry through Te1..Te4, deletion by a click on the list, and the exit.
#include "common/events.h"
#include "common/geometry.h"
#include "common/list_box.h"
#include "common/whole_text.h"
#include "common/numbers.h"
#include "common/text_box.h"
#include "inventory/inventory_period.h"
#include "inventory/inventory_window.h"
#include "inventory/stock_codes.h"
#include "inventory/window_parts.h"
#include "platform/dialogs.h"
#include "store/globals.h"

using namespace window_parts;

namespace {

bool isListCommand(int code) { return code == 611 || code == 612 || code == 613; }
stock::Department kindOf(int code) { return code == 612 ? stock::Department::Issue : stock::Department::Sales; }

}  // namespace

void InventoryWindow::buildListScreen() {
  fm2 = frame(this, "fm2", 2000, 1080, 6300, 4320);
  bq4 = named(captionLabel(fm2, QString(), 480, 225, 3900), "bq4");
  // The message line wraps onto a second line above the list's hint: a notice of a refused keystroke is read whole.
  bq12 = named(new MessageLabel(fm2), "bq12");
  placeTwips(bq12, 4560, 240, 1700, 480);
  bq12->setWordWrap(true);
  bq12->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  bq3 = named(captionLabel(fm2, QString(), 480, 720, 2980, 240), "bq3");
  Label1 = named(captionLabel(fm2, QStringLiteral("(点击列表项可以删除)"), 3480, 720, 2700, 240), "Label1");
  Li1 = named(new QListWidget(fm2), "Li1");
  placeTwips(Li1, 480, 960, 4815, 1530);
  bq8 = named(captionLabel(fm2, QString(), 480, 2760, 1200, 240), "bq8");
  bq9 = named(captionLabel(fm2, QString(), 1680, 2760, 1200, 240), "bq9");
  bq10 = named(captionLabel(fm2, QString(), 2880, 2760, 1200, 240), "bq10");
  bq11 = named(captionLabel(fm2, QString(), 4080, 2760, 1200, 240), "bq11");
  Te1 = box(fm2, "Te1", 480, 3000, 1095, 3);
  Te2 = box(fm2, "Te2", 1680, 3000, 1095, 7);
  whole::narrowToFit(Te2, QString(7, QChar(0x56FD)));  // a name of its 7 characters whole
  Te3 = box(fm2, "Te3", 2880, 3000, 1095, 8);
  Te4 = box(fm2, "Te4", 4080, 3000, 1095, 8);
  am1 = button(fm2, "am1", QStringLiteral("退  出"), 4080, 3720, 1215);

  ev::onKeyDown(Te1, [this](int& k, int s) { Te1_KeyDown(k, s); });
  ev::onLeave(Te1, [this] { Te1_LostFocus(); });
  ev::onKeyDown(Te2, [this](int& k, int s) { Te2_KeyDown(k, s); });
  ev::onLeave(Te2, [this] { Te2_LostFocus(); });
  ev::onKeyDown(Te3, [this](int& k, int s) { Te3_KeyDown(k, s); });
  ev::onLeave(Te3, [this] { Te3_LostFocus(); });
  ev::onKeyDown(Te4, [this](int& k, int s) { Te4_KeyDown(k, s); });
  ev::onLeave(Te4, [this] { Te4_LostFocus(); });
  ev::onClick(Li1, [this] { Li1_Click(); });
  // After No the entry stays selected; a click on it asks again.
  onClickOnCurrent(Li1, [this] { Li1_Click(); });
  ev::onClick(am1, [this] { am1_Click(); });
}

void InventoryWindow::showLists() {
  const int code = G().CommandCode;
  fm2->show();
  Te3->setVisible(code == 611);
  Te4->setVisible(code == 611);
  if (code == 611) {
    bq8->setText(QStringLiteral("存货类别编号"));
    bq9->setText(QStringLiteral("存货类别名称"));
    bq10->setText(QStringLiteral("起始存货编码"));
    bq11->setText(QStringLiteral("结止存货编码"));
    bq3->setText(QStringLiteral("存货类别编号：1--300"));
    Categories = stock::loadCategories();
  } else if (code == 612) {
    bq8->setText(QStringLiteral("领用部门编号"));
    bq9->setText(QStringLiteral("领用部门名称"));
    bq3->setText(QStringLiteral("领用部门编号：1--100"));
    IssueDepts = stock::loadDepartments(stock::Department::Issue);
  } else {
    bq8->setText(QStringLiteral("销售部门编号"));
    bq9->setText(QStringLiteral("销售部门名称"));
    bq3->setText(QStringLiteral("销售部门(或人员)编号：1--100"));
    SalesDepts = stock::loadDepartments(stock::Department::Sales);
  }
  // A new visit starts with an empty entry: nothing typed for one list reaches another.
  for (QLineEdit* b : {Te1, Te2, Te3, Te4}) b->clear();
  EnteredNumber = 0;
  EnteredName.clear();
  EnteredFirstCode.clear();
  EnteredLastCode.clear();
  // The number box takes the numbers of its list.
  limitTyping(Te1, Figures{3, 0}.from(1).upTo(code == 611 ? stock::MaxCategoryNumber : stock::MaxDepartmentNumber));
  fillListBox();
  Te1->setFocus();
}

void InventoryWindow::fillListBox() {
  QStringList items;
  if (G().CommandCode == 611) {
    for (size_t k = 1; k < Categories.size(); ++k) items << stock::categoryListItem(Categories[k]);
  } else {
    const stock::DepartmentTable& t = G().CommandCode == 612 ? IssueDepts : SalesDepts;
    for (size_t k = 1; k < t.size(); ++k) items << stock::departmentListItem(t[k]);
  }
  fillList(Li1, items);
}

void InventoryWindow::Te1_KeyDown(int& keyCode, int) {
  bq12->clearMessage();
  if (keyCode != ev::KeyReturn) return;
  keyCode = 0;
  Te2->setFocus();
}

void InventoryWindow::Te1_LostFocus() {
  const int code = G().CommandCode;
  if (!isListCommand(code)) return;
  const int highest = code == 611 ? stock::MaxCategoryNumber : stock::MaxDepartmentNumber;
  const std::optional<int> typed = takeWhole(Te1);
  if (!typed) return;  // refused: the number typed before stays
  const int n = *typed;
  EnteredNumber = n >= 1 && n <= highest ? n : 0;
  if (EnteredNumber == 0) {
    Te1->clear();
    return;
  }
  auto taken = [n](const auto& table) {
    for (size_t k = 1; k < table.size(); ++k)
      if (table[k].Number == n) return true;
    return false;
  };
  const bool duplicate = code == 611 ? taken(Categories) : taken(code == 612 ? IssueDepts : SalesDepts);
  if (!duplicate) return;
  EnteredNumber = 0;
  Te1->clear();
  if (code == 611) {
    bq12->showMessage(QStringLiteral("类别编号重复"));
    Te1->setFocus();
  } else {
    bq12->showMessage(code == 612 ? QStringLiteral("领用部门编号重复") : QStringLiteral("销售部门编号重复"));
  }
}

void InventoryWindow::Te2_KeyDown(int& keyCode, int) {
  bq12->clearMessage();
  if (keyCode != ev::KeyReturn) return;
  keyCode = 0;
  (G().CommandCode == 611 ? Te3 : Te1)->setFocus();
}

void InventoryWindow::Te2_LostFocus() {
  const int code = G().CommandCode;
  EnteredName = Trim(Te2->text());
  if (code != 612 && code != 613) return;
  if (EnteredName.isEmpty() || EnteredNumber == 0) {
    bq12->showMessage(code == 612 ? QStringLiteral("未输入领用部门编号或名称") : QStringLiteral("未输入销售部门编号或名称"));
    return;
  }
  stock::DepartmentEntry e;
  e.Number = EnteredNumber;
  e.Name = EnteredName;
  stock::addDepartment(kindOf(code), code == 612 ? IssueDepts : SalesDepts, e);
  EnteredNumber = 0;
  EnteredName.clear();
  Te1->clear();
  Te2->clear();
  fillListBox();
}

void InventoryWindow::Te3_KeyDown(int& keyCode, int) {
  if (keyCode != ev::KeyReturn) return;
  keyCode = 0;
  Te4->setFocus();
}

void InventoryWindow::Te3_LostFocus() { EnteredFirstCode = stock::fitCode(Te3->text()); }

void InventoryWindow::Te4_KeyDown(int& keyCode, int) {
  if (keyCode != ev::KeyReturn || G().CommandCode != 611) return;
  keyCode = 0;
  bq12->clearMessage();
  Te1->setFocus();
}

void InventoryWindow::Te4_LostFocus() {
  if (G().CommandCode != 611) return;
  EnteredLastCode = stock::fitCode(Te4->text());
  const QString first = stock::storedCode(EnteredFirstCode);
  const QString last = stock::storedCode(EnteredLastCode);
  if (stock::codeLess(last, first)) {
    EnteredLastCode.clear();
    Te4->clear();
  }
  if (EnteredName.isEmpty() || EnteredNumber == 0 || EnteredFirstCode.isEmpty() || EnteredLastCode.isEmpty()) {
    bq12->showMessage(QStringLiteral("输入缺项"));
    return;
  }
  stock::CategoryEntry e;
  e.Number = EnteredNumber;
  e.ListName = EnteredName;
  e.FirstCode = first;
  e.LastCode = last;
  stock::addCategory(Categories, e);
  fillListBox();
  EnteredNumber = 0;
  EnteredName.clear();
  EnteredFirstCode.clear();
  EnteredLastCode.clear();
  for (QLineEdit* b : {Te1, Te2, Te3, Te4}) b->clear();
  bq12->clearMessage();
}

void InventoryWindow::Li1_Click() {
  const int code = G().CommandCode;
  const int row = Li1->currentRow();
  if (!isListCommand(code) || row < 0) return;
  const int k = row + 1;
  const int entries = code == 611 ? int(Categories.size()) : int((code == 612 ? IssueDepts : SalesDepts).size());
  if (k >= entries) {
    clearChoice(Li1);
    return;
  }
  // On No nothing changes: the clicked entry stays selected.
  if (ask(QStringLiteral("要删除吗？"), QString(), Buttons::YesNo, Answer::No) != Answer::Yes) return;
  if (code == 611)
    stock::removeCategory(Categories, k);
  else
    stock::removeDepartment(kindOf(code), code == 612 ? IssueDepts : SalesDepts, k);
  removeRowQuietly(Li1, row);
  clearChoice(Li1);
  Te1->setFocus();
}

void InventoryWindow::am1_Click() {
  fillList(Li1, {});
  fm2->hide();
  Te3->show();
  Te4->show();
  leave();
}
