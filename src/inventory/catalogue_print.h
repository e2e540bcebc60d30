#pragma once
// The printed catalogue "存货目录表".
#include <vector>

#include "inventory/catalogue.h"

namespace stock {

// After the confirmation, stores the code order and prints every item with a code, 36 a page. `printed`
// receives the printed items in code order. False when not printed.
bool printCatalogue(std::vector<CatalogueRow>& printed);

}  // namespace stock
