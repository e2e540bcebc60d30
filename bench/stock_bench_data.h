#pragma once
// Catalogue items of the inventory benchmarks. Header only: every benchmark source is its own program.
#include <benchmark/benchmark.h>

#include <QString>
#include <algorithm>
#include <random>
#include <vector>

#include "inventory/stock_codes.h"
#include "store/record_bytes.h"
#include "store/record_types.h"
#include "store/stock_item_record.h"

namespace bench {

// Item codes 100000, 100003, ... in shuffled order, so that record order is not code order.
inline std::vector<int> shuffledItemCodes(int items, std::mt19937& rng) {
  std::vector<int> codes(static_cast<size_t>(items));
  for (int i = 0; i < items; ++i) codes[size_t(i)] = 100000 + 3 * i;
  std::shuffle(codes.begin(), codes.end(), rng);
  return codes;
}

// Item k with its code, name, model/size and unit; every amount 0.
inline StockItemRecord stockItem(int k, int code) {
  StockItemRecord r;
  r.StockCode = stock::storedCode(QString::number(code));
  r.StockName = QStringLiteral("存货名称%1").arg(k);
  r.StockSpec = QStringLiteral("规格%1").arg(k % 50);
  r.StockUnit = QStringLiteral("个");
  return r;
}

// The floor of the screens that read the month's catalogue and document lines: each file read once.
inline void readCatalogueAndLines(int items, int lines) {
  RecordBytes chm = RecordBytes::read(CHM_FILE, items);
  RecordBytes chd = RecordBytes::read(CHD_FILE, lines);
  benchmark::DoNotOptimize(chm.bytes().data());
  benchmark::DoNotOptimize(chd.bytes().data());
}

}  // namespace bench
