#pragma once
// The inventory month close (结转至下月): the closing month is valued once more; the next month's catalogue
// (balances, estimated stock and year to date carried, code order) and lists (year to date carried) are
// computed and valued in memory, written whole beside the data with the new period list, and one rename of
// the period list names the new month. Only then do the closed month's empty files go and the new month's
// files open as the month in use. A close stopped before the rename leaves the month as it was.
namespace stock {

void closeInventoryMonth();

}  // namespace stock
