// The structure screen of vorn7 (command 721): departments, teams and employees of the payroll month.
#include <QApplication>
#include <QFont>

#include "common/events.h"
#include "common/geometry.h"
#include "common/numbers.h"
#include "common/text_box.h"
#include "payroll/payroll_controls.h"
#include "payroll/payroll_window.h"
#include "platform/dialogs.h"
#include "platform/file_error.h"
#include "platform/record_file.h"
#include "store/files.h"
#include "store/globals.h"

using namespace payroll;

namespace {

const QString Instruction = QStringLiteral(
    "    表结构最多可设为三级(部门、班组、员工）；每级使用2位编码。若只设一级，直接输入2位员工编码即可；设二级要先设部门编码（2位），"
    "后输入员工编码（员工编码前加所属部门码）；设三级要先设部门编码与班组编码（班组编码前加所属部门码），后输入员工编码（员工编码前加所属部门班组码）。");

}  // namespace

void PayrollWindow::buildStructureFrame() {
  fm1 = named(new QFrame(this), "fm1");
  placeTwips(fm1, 0, 0, 12000, 8700);
  bq8 = label(fm1, "bq8", QString(), 360, 120, 6000, 330);
  Label1 = label(fm1, "Label1", QStringLiteral("核算期："), 7800, 120, 900, 330);
  bb2 = label(fm1, "bb2", QString(), 8700, 120, 600, 330);
  bb19 = label(fm1, "bb19", QStringLiteral("年"), 9300, 120, 300, 330);
  bb3 = label(fm1, "bb3", QString(), 9600, 120, 360, 330);
  bb20 = label(fm1, "bb20", QStringLiteral("月"), 9960, 120, 300, 330);
  bq1 = label(fm1, "bq1", Instruction, 360, 540, 11280, 900);
  bq1->setWordWrap(true);
  bq1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  bq9 = label(fm1, "bq9", QStringLiteral("点击列表项可以删除:"), 360, 1560, 3000, 300);
  Li1 = named(new QListWidget(fm1), "Li1");
  Li1->setToolTip(QStringLiteral("双击确认"));
  Li1->setUniformItemSizes(true);
  Li1->setFont(QFont(QStringLiteral("宋体"), 10));  // half-width columns, so the names line up
  placeTwips(Li1, 360, 1890, 5400, 6480);

  bq3 = label(fm1, "bq3", QStringLiteral("编码:"), 6240, 1920, 2400, 300);
  wb2 = named(new TextBox(fm1), "wb2");
  limitTyping(wb2, 6);
  wb2->setToolTip(QStringLiteral("\"回车\"键确认"));
  placeTwips(wb2, 6240, 2250, 1500, 360);
  bq2 = label(fm1, "bq2", QStringLiteral("姓名(或部门班组名称):"), 6240, 2820, 3000, 300);
  wb1 = named(new TextBox(fm1), "wb1");
  limitTyping(wb1, 8);  // a row's name keeps eight Chinese characters
  wb1->setToolTip(QStringLiteral("名称最长为8个汉字"));
  placeTwips(wb1, 6240, 3150, 3300, 360);
  an1 = button(fm1, "an1", QStringLiteral("保 存"), 6240, 3960);
  an4 = button(fm1, "an4", QStringLiteral("删 除"), 7740, 3960);
  an3 = button(fm1, "an3", QStringLiteral("退 出"), 9240, 3960);
  bq5 = named(new MessageLabel(fm1), "bq5");
  placeTwips(bq5, 6240, 4800, 5400, 360);

  ev::onKeyDown(wb2, [this](int& k, int s) { wb2_KeyDown(k, s); });
  ev::onLostFocus(wb2, [this] { wb2_LostFocus(); });
  ev::onLostFocus(wb1, [this] { wb1_LostFocus(); });
  ev::onKeyDown(wb1, [this](int& k, int s) { wb1_KeyDown(k, s); });
  ev::onClick(an1, [this] { an1_Click(); });
  ev::onGotFocus(Li1, [this] { Li1_GotFocus(); });
  ev::onClick(Li1, [this] { Li1_Click(); });
  ev::onKeyDown(Li1, [this](int& k, int) {
    if (k == ev::KeyReturn) Li1_Click();
  });
  ev::onClick(an4, [this] { an4_Click(); });
  ev::onClick(an3, [this] { an3_Click(); });
}

void PayrollWindow::showStructure() {
  fm1->show();
  bq8->setText(G().UnitName);
  bq5->showMessage(QStringLiteral(" "));
  fillStructureList();
  wb2->setFocus();
}

void PayrollWindow::fillStructureList(const RecordBytes* month) {
  Globals& g = G();
  ListedCount = std::min(g.PayrollRecordCount, MaxRows + 1);
  // Without the records just written, the list is made from the heads of the rows it shows.
  structure_ = month ? structureList(*month, ListedCount)
                     : structureList(readRowHeads(std::min(ListedCount - 1, files().file(GX_FILE).recordsBegun())),
                                     ListedCount);
  for (size_t i = 0; i < structure_.codes.size(); ++i) {
    g.CodeTable[i + 1] = structure_.codes[i];
    g.NameTable[i + 1] = structure_.names[i];
  }
  const bool blocked = Li1->blockSignals(true);
  Li1->clear();
  Li1->addItems(structure_.texts);
  Li1->setCurrentRow(-1);
  Li1->blockSignals(blocked);
}

void PayrollWindow::clearStructureEntry() {
  StructureCode.clear();
  StructureName.clear();
  DepartmentPrefix.clear();
  TeamPrefix.clear();
  wb2->clear();
  wb1->clear();
}

void PayrollWindow::acceptCode() {
  StructureCode = Trim(wb2->text());
  if (StructureCode.isEmpty()) return;
  const StructureOutcome check = checkCode(StructureCode, structure_.codes);
  if (check == StructureOutcome::WrongLength) {
    bq5->showMessage(structureMessage(check));
    clearStructureEntry();
    return;
  }
  DepartmentPrefix = StructureCode.left(2);
  TeamPrefix = StructureCode.left(4);
  RowPicked = 0;
  if (check == StructureOutcome::Duplicate) {
    bq5->showMessage(structureMessage(check));
    clearStructureEntry();
  }
}

void PayrollWindow::wb2_KeyDown(int& keyCode, int) {
  bq5->showMessage(QStringLiteral(" "));
  if (keyCode != ev::KeyReturn) return;
  acceptCode();
  if (!StructureCode.isEmpty()) wb1->setFocus();
}

void PayrollWindow::wb2_LostFocus() {
  if (!fm1->isVisible()) return;
  bq5->showMessage(QStringLiteral(" "));
  acceptCode();
}

void PayrollWindow::wb1_LostFocus() {
  if (fm1->isVisible()) StructureName = Trim(wb1->text());
}

void PayrollWindow::wb1_KeyDown(int& keyCode, int) {
  if (keyCode == ev::KeyReturn) an1->setFocus();
}

namespace {
// Runs a change of the structure; when a file refuses it (every file as it was), `refused` shows the list as the
// files hold it before the guard names the file.
StructureOutcome changeStructure(const std::function<StructureOutcome()>& change, const std::function<void()>& refused) {
  try {
    return change();
  } catch (const FileError&) {
    refused();
    throw;
  }
}
}  // namespace

void PayrollWindow::an1_Click() {
  if (RowPicked != -1 && !StructureCode.isEmpty()) {
    RecordBytes written;
    const StructureOutcome outcome = changeStructure([&] { return addRow(StructureCode, StructureName, &written); },
                                                     [&] {
                                                       fillStructureList(nullptr);
                                                       clearStructureEntry();
                                                       wb2->setFocus();
                                                     });
    if (outcome != StructureOutcome::Done)
      bq5->showMessage(structureMessage(outcome));
    fillStructureList(outcome == StructureOutcome::Done ? &written : nullptr);
  }
  clearStructureEntry();
  wb2->setFocus();
}

void PayrollWindow::Li1_GotFocus() { bq5->showMessage(QStringLiteral(" ")); }

void PayrollWindow::Li1_Click() {
  const int p = Li1->currentRow() + 1;
  if (p >= 1 && size_t(p) <= structure_.codes.size()) {
    StructureCode = structure_.codes[size_t(p - 1)];
    StructureName = structure_.names[size_t(p - 1)];
    wb1->setText(StructureName);
    wb2->setText(StructureCode);
    PickedPosition = p;
    RowPicked = -1;
  }
  an4->setFocus();
}

void PayrollWindow::an4_Click() {
  if (RowPicked != -1) return;
  // The row is no longer picked: a new click on it picks it again.
  const auto unpick = [this] {
    StructureCode.clear();
    StructureName.clear();
    RowPicked = 0;
    const bool blocked = Li1->blockSignals(true);
    Li1->setCurrentRow(-1);
    Li1->blockSignals(blocked);
    wb2->clear();
    wb1->clear();
    wb2->setFocus();
  };
  if (ask(QStringLiteral("确实要删除吗？"), QStringLiteral("警示：删除表同时删除所属项"), Buttons::YesNo, Answer::No) ==
      Answer::Yes) {
    RecordBytes written;
    const StructureOutcome outcome =
        changeStructure([&] { return deleteRows(StructureCode, PickedPosition, &written); },
                        [&] {
                          fillStructureList(nullptr);
                          unpick();
                        });
    if (outcome != StructureOutcome::Nothing) fillStructureList(outcome == StructureOutcome::Done ? &written : nullptr);
  }
  unpick();
}

void PayrollWindow::an3_Click() {
  const bool blocked = Li1->blockSignals(true);
  Li1->clear();
  Li1->blockSignals(blocked);
  clearStructureEntry();
  PickedPosition = 1;
  ListedCount = 0;
  Globals& g = G();
  for (size_t k = 1; k <= structure_.codes.size() && k < g.CodeTable.size(); ++k) {
    g.CodeTable[k].clear();
    g.NameTable[k].clear();
  }
  structure_ = {};
  leave();
}
