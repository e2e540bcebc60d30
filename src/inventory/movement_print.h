#pragma once
// The printed stock movement table "存货进销存明细表".
#include <vector>

namespace stock {

// After the question (default No) every item of `order` from CHM, the total row and a signature line on every
// page. False when not printed.
bool printMovementTable(const std::vector<int>& order);

}  // namespace stock
