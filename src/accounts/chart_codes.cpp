#include "accounts/chart_codes.h"

#include <algorithm>

#include "common/numbers.h"
#include "platform/gbk.h"

QStringView codeHead(QStringView code, int characters) { return code.left(characters); }

namespace {
bool isEmpty(QStringView code) { return code.isEmpty(); }
bool isEmpty(const CodeKey& code) { return code.isEmpty(); }
}  // namespace

template <class Code>
std::vector<int> leafPositions(std::vector<Code> codes) {
  const int n = int(codes.size());
  // A parent's code is blanked; the scan then goes on after its sub-accounts.
  for (int width : {Level1CodeWidth, Level2CodeWidth}) {
    int i = 0;
    while (i < n - 1) {
      const auto head = codeHead(codes[size_t(i)], width);
      if (!sameCode(head, codeHead(codes[size_t(i) + 1], width))) {
        ++i;
        continue;
      }
      int j = i + 2;
      while (j < n && sameCode(codeHead(codes[size_t(j)], width), head)) ++j;
      codes[size_t(i)] = Code();
      i = j;
    }
  }
  std::vector<int> leaves;
  for (int i = 0; i < n; ++i)
    if (!isEmpty(codes[size_t(i)])) leaves.push_back(i);
  return leaves;
}
template std::vector<int> leafPositions(std::vector<QString> codes);
template std::vector<int> leafPositions(std::vector<CodeKey> codes);

void ChartText::add(const QString& code, const QString& name, const QString& managedFlag) {
  codes.push_back(Trim(code));
  names.push_back(Trim(name.left(11)));
  flags.push_back(Trim(managedFlag));
}

ChartText chartTextOf(const QByteArray& zhBytes, int accounts) {
  using At = AccountRecord::At;
  const int n = std::clamp(accounts, 0, int(zhBytes.size() / AccountRecord::Length));
  ChartText text(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const char* r = zhBytes.constData() + qsizetype(i) * AccountRecord::Length;
    text.add(gbk::decode(r + At::AccountCode, 8), gbk::decode(r + At::AccountName, 22),
             gbk::decode(r + At::ManagedFlag, 1));
  }
  return text;
}
