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
// The same through `texts`, for a pass over many fields that repeat.
QString fieldText(const RecordBytes& cb, int k, int at, int width, TextCache& texts);

// The texts of CB fields from one load to the next. A field whose bytes are those of the records
// loaded last keeps the text it had (the very string, so that a cell holding it need not be set
// again); a record unchanged as a whole is not compared field by field. Every load takes each
// field it keeps, so that what is kept always belongs to the records loaded last.
//
//   ReloadedTexts load(cb, s.LoadedRecords);
//   setCell(name, load.text(s.LoadedName, r, At::LeftName, 28, false));
//   ...
//   s.LoadedRecords = cb;
class ReloadedTexts {
 public:
  // A load of `cb` after that of `last` (both outlive this).
  ReloadedTexts(const RecordBytes& cb, const RecordBytes& last) : cb_(cb), last_(last) {}
  // The text of field `at` (`width` bytes) of record r, as fieldText gives it or trimmed; `kept`
  // holds its text from the load before and takes it for the next.
  const QString& text(QString& kept, int r, int at, int width, bool trimmed);

 private:
  const RecordBytes& cb_;
  const RecordBytes& last_;
  TextCache texts_;
  int record_ = 0;  // the record compared last as a whole
  bool unchanged_ = false;
};

// Sets a cell to a text unless it holds that very string already (as after the last load).
inline void setCell(QString& cell, const QString& text) {
  if (cell.constData() != text.constData() || cell.size() != text.size()) cell = text;
}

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

// Stores a statement's lines as its window is left, all or nothing. Returns an empty text, or the message
// naming the file that refused them (nothing is then written), for the window the user goes back to.
QString storeOnLeaving(const std::function<void()>& store);

}  // namespace statements
