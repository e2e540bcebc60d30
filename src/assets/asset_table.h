#pragma once
// The rows of the window's asset table, built from the card file of the month in use: the columns every
// table shows of a card, and the asset list (固定资产情况表) with accumulated depreciation, net value and totals.
#include "assets/asset_state.h"
#include "assets/depreciation.h"

#include "store/record_bytes.h"

// Code, name, model, category, quantity, value, start date, life, method, department and record number
// of the card in record k.
void describeCard(AssetTableRow& row, const RecordBytes& gzc, int k, const EntryNames& categories,
                  const EntryNames& departments);
// The same from the card on screen.
void describeCard(AssetTableRow& row, const CardFields& card, const EntryNames& categories,
                  const EntryNames& departments);

// Accumulated depreciation as the asset list, the card and the registers show it: V - r·V once the life
// is used up, whatever the status.
double listedAccumulated(const DepreciationBasis& b);

// The asset list: one row per card slot 1 .. cardSlots of the card file's bytes, in record order, with the
// accumulated depreciation and the net value (V - accumulated), and the three totals. The category and
// department names come from the state's lists (ListEntries, GroupEntries). The table keeps the bytes and
// takes the texts of a row from them when the row is shown.
void buildAssetList(AssetWindowState& s, RecordBytes gzc, int cardSlots, int year, int month);
