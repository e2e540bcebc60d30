#include "inventory/inventory_period.h"


#include "platform/write_journal.h"
#include "store/counts.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/stock_period_record.h"

namespace stock {

namespace {

void storePeriodField(int k, int offset, int value) {
  QByteArray r = files().read(LPFS_FILE, k);
  if (codec::getInt(r, offset) == clamp16(value)) return;  // already so: nothing to write
  codec::setInt(r, offset, clamp16(value));
  files().write(LPFS_FILE, k, r);
}

}  // namespace

void MarkProcessingPending() {
  storePeriodField(2, StockPeriodRecord::At::PeriodCountOrPending, -1);
  G().InventoryProcessingPending = -1;
}

void changeMarkedPending(const std::function<void()>& writes) {
  writeAfterMark(G().InventoryProcessingPending, [] { MarkProcessingPending(); }, writes);
}

void ClearProcessingPending() {
  storePeriodField(2, StockPeriodRecord::At::PeriodCountOrPending, 0);
  G().InventoryProcessingPending = 0;
}

void storeItemCount(int count) {
  storePeriodField(G().InventoryPeriodIndex, StockPeriodRecord::At::StockItemCount, count);
}

void storeDocLineCount(int count) {
  storePeriodField(G().InventoryPeriodIndex, StockPeriodRecord::At::StockDocLineCount, count);
}

}  // namespace stock
