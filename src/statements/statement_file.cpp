#include "statements/statement_file.h"

#include "store/files.h"
#include "store/statement_line_record.h"

namespace statements {

RecordBytes readStatementLines(int last) {
  files().requireOpen(CB_FILE);
  return RecordBytes::read(CB_FILE, last);
}

QString fieldText(const RecordBytes& cb, int k, int at, int width) {
  if (k < 1 || k > cb.count()) return {};
  QString text = cb.text(k, at, width);
  text.remove(QChar(0));
  return text;
}

void updateStatementLines(int first, int last, const std::function<void(int k, QByteArray& record)>& change) {
  constexpr int Length = StatementLineRecord::Length;
  files().requireOpen(CB_FILE);
  if (!files().isOpen(CB_FILE) || last < first) return;
  RecordFile& cb = files().file(CB_FILE);
  QByteArray bytes = cb.readRange(first, last - first + 1);
  for (int k = first; k <= last; ++k) {
    QByteArray record = bytes.mid(qsizetype(k - first) * Length, Length);
    change(k, record);
    bytes.replace(qsizetype(k - first) * Length, Length, record);
  }
  const qsizetype lastAt = qsizetype(last - first) * Length;
  if (last > first) cb.writeRange(first, bytes.left(lastAt));
  files().write(CB_FILE, last, bytes.mid(lastAt, Length));
}

}  // namespace statements
