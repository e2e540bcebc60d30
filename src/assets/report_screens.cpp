// vorn11: the depreciation tables (541, 544), the grouped depreciation tables (542, 543) and the asset
// registers (551, 552) on the table screen, and their printing.
#include "assets/depreciation_print.h"
#include "assets/register_print.h"
#include "assets/asset_table.h"
#include "assets/asset_window.h"
#include "common/print_confirmation.h"
#include "common/numbers.h"
#include "platform/print_device.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/record_bytes.h"

namespace {

int cardSlotsInUse() { return std::max(G().AssetRecordCount - 1, 0); }

Grouping groupingOf(int code) {
  return code == 542 || code == 551 ? Grouping::ByDepartment : Grouping::ByCategory;
}

ReportHeading heading() {
  const Globals& g = G();
  return {g.UnitName, g.FixedAssetYear, g.FixedAssetMonth};
}

}  // namespace

void FixedAssetWindow::openDepreciationTable() {
  const Globals& g = G();
  const bool fully = g.CommandCode == 544;
  ww16->setText(fully ? QStringLiteral("已提足折旧固定资产情况表") : QStringLiteral("固定资产折旧明细表"));
  ww[10]->setText(QStringLiteral("  累计折旧"));
  ww[11]->setText(fully ? QStringLiteral("  净残值") : QStringLiteral("  本月折旧"));
  buildDepreciationTable(state, readCardsAndLists(state, cardSlotsInUse()), cardSlotsInUse(), g.FixedAssetYear,
                         g.FixedAssetMonth,
                         fully ? DepreciationTable::FullyDepreciated : DepreciationTable::Depreciating);
  showTotals();
  setScrollRange();
  fillFirstRows(true);
}

void FixedAssetWindow::openGroupedTable() {
  const Globals& g = G();
  Fm33->show();
  dy1->show();
  alignLastColumn(true);
  const bool departments = g.CommandCode == 542;
  ww16->setText(QStringLiteral("固定资产折旧表"));
  const QString headings[13] = {QString(),
                                departments ? QStringLiteral("使用部门") : QStringLiteral("固定资产类别"),
                                QStringLiteral(" "),
                                QStringLiteral("  折旧月份 "),
                                QStringLiteral("  "),
                                QStringLiteral("  "),
                                QStringLiteral("  原值"),
                                QString(),
                                QString(),
                                QStringLiteral(" "),
                                QStringLiteral("  累计折旧"),
                                QStringLiteral("  本月折旧"),
                                QStringLiteral("  净值 ")};
  for (int c = 1; c <= 12; ++c) ww[size_t(c)]->setText(headings[c]);
  // The groups come with the cards, in one read of the card file.
  const RecordBytes gzc = RecordBytes::read(GZC_FILE, cardFileRecords(cardSlotsInUse()));
  const EntryList groups = entryListOf(gzc, departments ? EntryListKind::Departments : EntryListKind::Categories);
  state.GroupEntries = groups;
  buildGroupedTable(state, gzc, cardSlotsInUse(), groups, groupingOf(g.CommandCode), g.FixedAssetYear,
                    g.FixedAssetMonth);
  showTotals();
  setScrollRange();
  fillFirstRows(true);
}

void FixedAssetWindow::setRegisterHeadings() {
  ww16->setText(QStringLiteral("固定资产台账"));
  alignLastColumn(true);
  const char* const headings[13] = {nullptr,      "固定资产编码", "  名 称",    "  型号 规格", "  ",
                                    "  数量",     "  ",           " 起用日期",  "折旧年限",    " 折旧方法",
                                    "   原值",    "  累计折旧",   "   净值"};
  for (int c = 1; c <= 12; ++c) ww[size_t(c)]->setText(QString::fromUtf8(headings[c]));
}

void FixedAssetWindow::openRegisterCommand() {
  const Globals& g = G();
  const bool departments = g.CommandCode == 551;
  state.AllAssetsRegister = 0;
  state.RegisterGroupName = QStringLiteral(" ");
  state.ListEntries = readEntryList(departments ? EntryListKind::Departments : EntryListKind::Categories);
  setRegisterHeadings();
  if (state.ListEntries.size() == 0) {
    // No group: the register of all assets at once, without a group caption.
    state.AllAssetsRegister = -1;
    buildRegisterOf(std::nullopt);
    Fm33->show();
    dy1->show();
    fillFirstRows(false);
    return;
  }
  fm2->show();
  bq9->hide();
  for (QWidget* w : {static_cast<QWidget*>(bq11), static_cast<QWidget*>(bq12), static_cast<QWidget*>(Te1),
                     static_cast<QWidget*>(Te2)})
    w->hide();
  bq3->clearMessage();
  bq5->setText(departments ? QStringLiteral("固定资产使用部门") : QStringLiteral("固定资产类别"));
  showListItems();
}

void FixedAssetWindow::buildRegisterOf(std::optional<int> groupNo) {
  const Globals& g = G();
  buildRegister(state, readCardsForTable(state, cardSlotsInUse()), cardSlotsInUse(), groupNo,
                groupingOf(g.CommandCode), g.FixedAssetYear, g.FixedAssetMonth);
  showTotals();
  setScrollRange();
}

// A group picked from the list: its register, every cell of the first page filled.
void FixedAssetWindow::pickRegisterGroup(int p) {
  if (p < 0 || p >= state.ListEntries.size()) return;
  clearNote();  // a printout's notice belongs to the group it printed
  state.RegisterGroupNo = state.ListEntries.Numbers[size_t(p)];
  state.RegisterGroupName = state.ListEntries.Names[size_t(p)];
  fm2->hide();
  Fm33->show();
  dy1->show();
  ww20->setText(G().CommandCode == 551 ? QStringLiteral("使用部门:") : QStringLiteral("类别:"));
  ww21->setText(state.RegisterGroupName);
  buildRegisterOf(state.RegisterGroupNo);
  fillFirstRows(true);
}

void FixedAssetWindow::dy1_Click() {
  const int code = G().CommandCode;
  if (code == 542 || code == 543) {
    if (!PrintConfirmation(QStringLiteral("固定资产折旧表"))) return;
    setPrintJobName(groupingOf(code) == Grouping::ByDepartment ? QStringLiteral("固定资产折旧表-按部门")
                                                                : QStringLiteral("固定资产折旧表-按类别"));
    printGroupedTable(Printer(), state, groupingOf(code), heading());
  } else if (code == 551 || code == 552) {
    if (!PrintConfirmation(QStringLiteral("固定资产台账"))) return;
    setPrintJobName(QStringLiteral("固定资产台账-") + (code == 551 ? QStringLiteral("使用部门-") : QStringLiteral("类别-")) +
                    Trim(state.RegisterGroupName));
    printRegister(Printer(), state, ww20->text() + state.RegisterGroupName, heading());
    leaveTableScreen();
  }
}
