// The month's document list in Fm6 beside the document screen (631), and the commands on the document shown:
// a document picked from the list is loaded for change; save, refresh, delete and exit.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <algorithm>

#include "common/file_guard.h"
#include "common/long_list.h"
#include "common/numbers.h"
#include "common/text_box.h"
#include "common/tidy_at_opening.h"
#include "inventory/inventory_window.h"
#include "inventory/stock_codes.h"
#include "platform/dialogs.h"
#include "store/globals.h"

void InventoryWindow::showDocuments() {
  const Globals& g = G();
  fm5->show();
  Fm6->show();
  LinesBlanked = 0;
  wh9->setText(QString::number(g.InventoryYear));
  wh10->setText(QString::number(g.InventoryMonth));
  limitTyping(wh10, entryMonths(g.InventoryMonth));
  Document.Month = g.InventoryMonth;  // the month shown is the month a new document takes
  wa15->setText(g.UnitName);
  NextRow = NextLine = 0;
  FocusState = 0;
  DocIssueDepts = stock::loadDepartments(stock::Department::Issue);
  DocSalesDepts = stock::loadDepartments(stock::Department::Sales);
  QStringList issue, sales;
  for (size_t k = 1; k < DocIssueDepts.size(); ++k) issue << DocIssueDepts[k].Name.left(6);
  for (size_t k = 1; k < DocSalesDepts.size(); ++k) sales << DocSalesDepts[k].Name.left(6);
  fillLongList(Li4, issue);
  fillLongList(Li3, sales);

  DocumentItems = loadCatalogue();
  Li8->clearRows();
  ItemListFilled = false;

  // Lines blanked in a visit whose exit could not compact them (a kill, a refused write) are dropped now, as
  // that exit drops them. An earlier month is only looked at.
  bool blanked = false;
  DocumentList = stock::loadDocumentList(&blanked);
  if (blanked && g.InventoryPastView != -1 && tidyAtOpening(stock::compactDocuments, QStringLiteral("单据整理未完成")))
    DocumentList = stock::loadDocumentList();
  fillDocumentList();
  wh1->setFocus();
}

void InventoryWindow::fillDocumentList() {
  QStringList numbers;
  numbers.reserve(int(DocumentList.size()));
  for (const stock::DocListEntry& e : DocumentList) numbers << Trim(e.number());
  fillLongList(Li7, numbers);
}

// --- Loading, saving, deleting --------------------------------------------------------------------

void InventoryWindow::Li7_Click() {
  const int i = Li7->currentRow();
  ChangeMode = 0;
  if (i < 0 || i >= int(DocumentList.size())) return;
  Document.Number = DocumentList[size_t(i)].number();
  PickedDocumentNumber = Document.Number;
  ChangeMode = -1;
  ChangedDocumentIndex = i;
  lkc();
}

void InventoryWindow::lkc() {
  const stock::DocListEntry entry = DocumentList[size_t(ChangedDocumentIndex)];
  clearLines();
  clearHeader();
  const QString number = entry.number();
  const stock::LoadedDocument d = stock::loadDocument(entry.FirstRecord, number);
  Document = d.Header;
  Document.Number = number;
  if (d.Lines.empty()) Document.Month = G().InventoryMonth;
  LineRecordNos = d.RecordNos;
  for (size_t i = 0; i < d.Lines.size(); ++i) {
    stock::DocLine l = d.Lines[i];
    const int pos = DocumentItems.find(l.Code);
    if (pos >= 0) {
      const stock::CatalogueRow& item = DocumentItems.row(pos);
      l.Name = item.name();
      l.Spec = item.spec();
      l.Unit = Trim(item.unit());
    }
    Lines[i + 1] = l;
  }
  NextLine = int(d.Lines.size()) + 1;
  const bool blocked = gd5->blockSignals(true);
  gd5->setRange(DocumentGridRows, std::max(int(d.Lines.size()), DocumentGridRows));
  gd5->setValue(DocumentGridRows);
  gd5->blockSignals(blocked);
  setCaptions(Document.Type, true);
  if (Document.Type >= 1 && Document.Type <= 11) wh1->setText(stock::documentTypeNames()[Document.Type - 1]);
  wh10->setText(QString::number(Document.Month));
  wh3->setText(Document.Day ? QString::number(Document.Day) : QString());
  wh4->setText(Trim(Document.Number));
  wh5->setText(Document.Handler);
  wh7->setText(Document.Remark);
  if (stock::hasDepartments(Document.Type)) {
    const stock::DepartmentTable& t = Document.Type <= 5 ? DocSalesDepts : DocIssueDepts;
    for (size_t k = 1; k < t.size(); ++k)
      if (t[k].Number == Document.DeptNo) {
        wh6->setText(t[k].Name);
        break;
      }
  }
  showLineRows();
  xw2();
}

// Empties the rows, the code cells and the lines of the document.
void InventoryWindow::clearLines() {
  for (int k = 1; k <= stock::MaxDocumentLines + 1; ++k) Lines[size_t(k)] = stock::DocLine{};
  LineRecordNos.clear();
  NextLine = NextRow = 0;
  FocusState = 0;
  PlanPriceOffer = 0;
  wa72->hide();
  showLineRows();
  for (QLabel* l : {wa10, wa17, wa29}) l->clear();
}

// Empties the header: type, day, number, handler, department and remark (the month stays).
void InventoryWindow::clearHeader() {
  for (QLineEdit* b : {wh1, wh3, wh4, wh5, wh6, wh7}) b->clear();
  const int month = Document.Month;
  Document = stock::DocHeader{};
  Document.Month = month;
}

// The day and the number every saved document has; false, with the message, when one is missing.
bool InventoryWindow::headerReady() {
  if (Document.Day < 1 || Document.Day > 31) {
    wh3->setFocus();
    wa16->showMessage(QStringLiteral("未输入日期！"));
    return false;
  }
  if (Trim(Document.Number).isEmpty()) {
    wa16->showMessage(QStringLiteral("未输入单据号."));
    wh4->setFocus();
    return false;
  }
  return true;
}

void InventoryWindow::ah1_Click() {
  if (G().InventoryPastView == -1) {
    wa16->showMessage(QStringLiteral("查阅以前月份时不能保存或删除单据。"));
    return;
  }
  std::vector<stock::DocLine> lines(Lines.begin() + 1, Lines.begin() + std::max(NextLine, 1));
  Document.Handler = stock::fitText(Document.Handler, 8);
  Document.Remark = stock::fitText(Document.Remark, 16);
  if (ChangeMode != -1) {
    if (Document.Type == 0) {
      wa16->showMessage(QStringLiteral("未确定单据类别."));
      return;
    }
    if (!headerReady()) return;
    const int written = int(std::count_if(lines.begin(), lines.end(), [](const stock::DocLine& l) { return l.hasItem(); }));
    if (!stock::documentLinesFit(written)) {
      wa16->showMessage(QStringLiteral("本月单据已达32766行,不能再增加。"));
      return;
    }
    const int first = stock::saveNewDocument(Document, lines);
    if (first > 0) {
      DocumentList.push_back(stock::DocListEntry::of(Document.Number, first));
      appendLongListRow(Li7, Trim(Document.Number));
    }
    clearLines();
    Document.Number.clear();
    Document.Remark.clear();
    Document.DeptNo = 0;
    for (QLineEdit* b : {wh4, wh6, wh7}) b->clear();
    wh1->setFocus();
    return;
  }
  if (ask(QStringLiteral("是否保存修改？"), QStringLiteral("存货单据"), Buttons::YesNo, Answer::Yes) != Answer::Yes)
    return;
  if (!headerReady()) return;
  if (stock::saveChangedDocument(Document, lines, LineRecordNos)) LinesBlanked = -1;
  stock::DocListEntry& entry = DocumentList[size_t(ChangedDocumentIndex)];
  entry = stock::DocListEntry::of(Document.Number, entry.FirstRecord);
  fillDocumentList();
  clearLines();
  clearHeader();
  for (QLabel* l : {wa11, wa36, wa37, wa38}) l->clear();
  ChangeMode = 0;
  wh1->setFocus();
}

void InventoryWindow::ah2_Click() {
  clearLines();
  clearHeader();
  for (QLabel* l : {wa11, wa36, wa37, wa38}) l->clear();
  wa16->clearMessage();
  ChangeMode = 0;
  for (QWidget* w : {static_cast<QWidget*>(wa12), static_cast<QWidget*>(wh6), static_cast<QWidget*>(ww2)}) w->hide();
  wh1->setFocus();
}

void InventoryWindow::ah3_Click() {
  if (G().InventoryPastView == -1) {
    wa16->showMessage(QStringLiteral("查阅以前月份时不能保存或删除单据。"));
    return;
  }
  if (ChangeMode == -1 &&
      ask(QStringLiteral("确实要删除吗？"), QStringLiteral("存货单据"), Buttons::YesNo, Answer::No) == Answer::Yes) {
    stock::deleteDocument(LineRecordNos);
    LinesBlanked = -1;
    DocumentList.erase(DocumentList.begin() + ChangedDocumentIndex);
    removeLongListRow(Li7, ChangedDocumentIndex);
    clearLines();
    clearHeader();
    for (QLabel* l : {wa11, wa36, wa37, wa38}) l->clear();
    ChangeMode = 0;
    for (QWidget* w : {static_cast<QWidget*>(wa12), static_cast<QWidget*>(wh6), static_cast<QWidget*>(ww2)}) w->hide();
  }
  wh1->setFocus();
}

void InventoryWindow::ah4_Click() {
  auto leaveDocuments = [this] {
    fm5->hide();
    Fm6->hide();
    for (QListWidget* l : {Li7, Li4, Li3}) fillLongList(l, {});
    Li8->clearRows();
    ItemListFilled = false;
    clearLines();
    clearHeader();
    for (QLabel* l : {wa11, wa36, wa37, wa38}) l->clear();
    wa16->clearMessage();
    ChangeMode = 0;
    leave();
  };
  // Lines blanked come from a change or a deletion stored in this visit: they stay stored when a file refuses
  // the compaction, and the blank lines go at the next opening.
  storeOnLeaving([this] { if (LinesBlanked == -1) stock::compactDocuments(); }, leaveDocuments,
                 QStringLiteral("单据修改已保存，单据整理未完成"));
  LinesBlanked = 0;
  leaveDocuments();
}
