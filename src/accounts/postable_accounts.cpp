#include "accounts/postable_accounts.h"

#include <QHash>
#include <algorithm>

namespace {

// The window's tables hold 1800 accounts; a larger chart gets larger tables.
constexpr size_t TableEntries = 1801;

}  // namespace

void PostableTable::clear() { *this = postableTableOf(ChartText()); }

int PostableTable::find(const QString& code) const {
  for (int k = 1; k < PostableCount; ++k)
    if (CodeTable[size_t(k)] == code) return k;
  return 0;
}

PostableTable postableTableOf(const ChartText& text) {
  const std::vector<int> leaves = leafPositions(text.codes);
  // The name of the first account of a level-1 or level-2 code, as the parents are looked up.
  QHash<CodeKey, QString> nameOfCode;
  for (size_t i = 0; i < text.codes.size(); ++i) {
    if (text.codes[i].size() > Level2CodeWidth) continue;
    const CodeKey code = CodeKey::of(text.codes[i]);
    if (!nameOfCode.contains(code)) nameOfCode.insert(code, text.names[i]);
  }
  auto nameOf = [&](const QString& code, int characters) {
    return nameOfCode.value(CodeKey::of(code.left(characters)));
  };

  PostableTable t;
  const size_t size = std::max(TableEntries, leaves.size() + 1);
  for (auto* column : {&t.CodeTable, &t.NameTable, &t.PostableKind, &t.PostableLedgerName, &t.PostableDetailName})
    column->resize(size);
  t.PostableRecord.resize(size);
  size_t k = 1;
  for (int i : leaves) {
    const QString& code = text.codes[size_t(i)];
    const QString& own = text.names[size_t(i)];
    t.CodeTable[k] = code;
    t.PostableKind[k] = text.flags[size_t(i)];
    t.PostableRecord[k] = i + 1;
    if (code.size() <= Level1CodeWidth) {
      t.PostableLedgerName[k] = own;
      t.NameTable[k] = own;
    } else {
      t.PostableLedgerName[k] = nameOf(code, Level1CodeWidth);
      t.PostableDetailName[k] =
          code.size() <= Level2CodeWidth ? own : nameOf(code, Level2CodeWidth) + QLatin1Char('-') + own;
      t.NameTable[k] = t.PostableLedgerName[k] + QLatin1Char('-') + t.PostableDetailName[k];
    }
    ++k;
  }
  t.PostableCount = int(k);
  return t;
}
