#pragma once
// The statement line file CB of the month in use as the two statements read and write it. Every writer
// reads the records, changes only its own fields and writes them back, so the balance sheet, the income
// and expenditure statement and the signature names share records without disturbing each other.
#include <QByteArray>
#include <QString>
#include <functional>

#include "store/record_bytes.h"

namespace statements {

// Records 1 .. `last` of CB in one transfer (zero bytes beyond the end of the file).
RecordBytes readStatementLines(int last);

// A text field of a statement record: as stored, trailing blanks included; a field of zero bytes
// reads as an empty text.
QString fieldText(const RecordBytes& cb, int k, int at, int width);
// Reads records first .. last, lets `change(k, record)` set the fields of record k it owns (through
// setLineText / setLineAmount on the record's bytes; it may leave a record alone) and writes back the
// records that changed, in one transfer; CB's record buffer then holds the last record. Throws FileError
// when CB cannot be read or written.
void updateStatementLines(int first, int last, const std::function<void(int k, QByteArray& record)>& change);

// Sets a text field of a statement record unless it reads as `text` already, outer blanks aside (the boxes
// trim what they take): a field nobody changed keeps its bytes, also bytes that are no valid GBK text. A
// field never written (NUL bytes) is written, blank when the text is empty.
void setLineText(QByteArray& record, int at, int width, const QString& text);
// The same for an amount: a field equal to the cent keeps its bytes.
void setLineAmount(QByteArray& record, int at, double value);

}  // namespace statements
