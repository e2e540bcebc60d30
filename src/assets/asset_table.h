#pragma once
// The rows of the window's asset table, built from the card file of the month in use: the columns every
// table shows of a card, and the asset list (固定资产情况表) with accumulated depreciation, net value and totals.
#include "assets/asset_state.h"
#include "assets/depreciation.h"

#include <optional>

#include "store/record_bytes.h"

// The trimmed asset code of the card in record k.
QString cardCode(const RecordBytes& gzc, int k);
// The texts of the card in record k: code, name, model, category, quantity, method and department.
void describeCard(AssetRowTexts& texts, const RecordBytes& gzc, int k, const EntryNames& categories,
                  const EntryNames& departments);
// The same from the card on screen.
void describeCard(AssetRowTexts& texts, const CardFields& card, const EntryNames& categories,
                  const EntryNames& departments);
// The widest of each text that rows 1 .. `rows` of the table show of their cards, each of the row that holds
// it: for the grid to lay its columns out. Widths are counted in half-width places (a double-byte character
// takes two), from the stored bytes of a row whose texts are still to be taken.
AssetRowTexts widestTexts(const AssetWindowState& s, int rows);

// Records 1 .. `records` of the card file of the month in use, for a new table of the state. The table is
// emptied first, so that its copy of the card file is given back before the new one is read.
RecordBytes readCardsForTable(AssetWindowState& s, int records);
// The same for a table screen, read once: records 1 .. cardFileRecords(cardSlots), with the state's category
// and department lists (ListEntries, GroupEntries) taken from them.
RecordBytes readCardsAndLists(AssetWindowState& s, int cardSlots);

// The asset list: one row per card slot 1 .. cardSlots of the card file's bytes, in record order, with the
// accumulated depreciation and the net value (V - accumulated), and the three totals. The category and
// department names come from the state's lists (ListEntries, GroupEntries). The table keeps the bytes and
// takes the texts of a row from them when the row is shown.
void buildAssetList(AssetWindowState& s, RecordBytes gzc, int cardSlots, int year, int month);

// The depreciation tables of single assets: 折旧明细表 lists every card whose accumulated depreciation is not
// zero to the cent, with this month's depreciation; 已提足折旧 every card whose life is used up and whose
// value is not zero, with V - r·V and the residual value.
enum class DepreciationTable { Depreciating, FullyDepreciated };
void buildDepreciationTable(AssetWindowState& s, RecordBytes gzc, int cardSlots, int year, int month,
                            DepreciationTable table);

enum class Grouping { ByDepartment, ByCategory };

// The grouped depreciation table: one row per entry of `groups` in list order, then "其他" ("全部" alone when
// the list is empty), with the group names in the table's codes and, in AmountTable1 to AmountTable4, 原值
// (of cards whose accumulated amount is not zero to the cent), 累计折旧, 本月折旧 and 净值; AssetTableCount is
// the number of group rows. Fully depreciated cards add to no row: they are summed apart for the paper.
void buildGroupedTable(AssetWindowState& s, const RecordBytes& gzc, int cardSlots, const EntryList& groups,
                       Grouping grouping, int year, int month);

// The register of one group's cards (department or category number `groupNo`) or of all cards, with
// accumulated depreciation, net value and totals; RegisterCount is rows + 1.
void buildRegister(AssetWindowState& s, RecordBytes gzc, int cardSlots, std::optional<int> groupNo, Grouping grouping,
                   int year, int month);
