#include "statements/statement_file.h"

#include <cmath>

#include "common/numbers.h"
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
  const QByteArray was = files().file(CB_FILE).readRange(first, last - first + 1);
  QByteArray bytes = was;
  for (int k = first; k <= last; ++k) {
    QByteArray record = bytes.mid(qsizetype(k - first) * Length, Length);
    change(k, record);
    bytes.replace(qsizetype(k - first) * Length, Length, record);
  }
  writeChangedRecords(CB_FILE, first, was, bytes);
  files().read(CB_FILE, last);
}

void setLineText(QByteArray& record, int at, int width, const QString& text) {
  const QString stored = codec::getText(record, at, width);
  if (stored.contains(QChar(0)) || Trim(stored) != Trim(text)) codec::setText(record, at, width, text);
}

void setLineAmount(QByteArray& record, int at, double value) {
  if (ToCents(codec::getDouble(record, at)) != ToCents(value) || !std::isfinite(codec::getStoredDouble(record.constData() + at)))
    codec::setDouble(record, at, value);
}

}  // namespace statements
