#pragma once
// The period pickers: which months of a system's period list are offered, and the switch of that
// system's month files to a chosen month.
#include <QString>
#include <vector>

struct PickerRow {
  int year = 0;
  int month = 0;
  int record = 0;  // the period-list record the row stands for
};

// The picker table holds at most this many rows; a longer list is cut there.
constexpr int MaxPickerRows = 300;

// Rows of the picker of command `code` (46, 47, 553, 617, 734), in record order.
std::vector<PickerRow> pickerRows(int code);
// The caption of the picker's system, and the text of a row (" 2008年 5月").
QString pickerCaption(int code);
QString pickerRowText(const PickerRow& row);

// Make record `r` of the system's period list its month in use: the month left gives up the files
// that hold nothing, the chosen month's files are opened, its counts read. The past-view flags and
// questions are the caller's.
void switchAccountingMonth(int r);
void switchFixedAssetMonth(int r);
void switchInventoryMonth(int r);
void switchPayrollMonth(int r);
