#include "store/statement_line_record.h"

StatementLineRecord StatementLineRecord::decode(const QByteArray& bytes) {
  StatementLineRecord r;
  r.raw = bytes.leftJustified(Length, '\0', true);
  const QByteArray& b = r.raw;
  r.LeftCode = codec::getText(b, At::LeftCode, 28);
  r.LeftName = codec::getText(b, At::LeftName, 28);
  r.RightName = codec::getText(b, At::RightName, 28);
  r.RightCode = codec::getText(b, At::RightCode, 8);
  r.LeftOpening = codec::getDouble(b, At::LeftOpening);
  r.LeftFormula = codec::getText(b, At::LeftFormula, 60);
  r.RightOpening = codec::getDouble(b, At::RightOpening);
  r.RightFormula = codec::getText(b, At::RightFormula, 60);
  r.Note = codec::getText(b, At::Note, 30);
  return r;
}

QByteArray StatementLineRecord::encode() const {
  QByteArray b = raw.leftJustified(Length, '\0', true);
  codec::keepOrSetText(b, At::LeftCode, 28, LeftCode);
  codec::keepOrSetText(b, At::LeftName, 28, LeftName);
  codec::keepOrSetText(b, At::RightName, 28, RightName);
  codec::keepOrSetText(b, At::RightCode, 8, RightCode);
  codec::keepOrSetDouble(b, At::LeftOpening, LeftOpening);
  codec::keepOrSetText(b, At::LeftFormula, 60, LeftFormula);
  codec::keepOrSetDouble(b, At::RightOpening, RightOpening);
  codec::keepOrSetText(b, At::RightFormula, 60, RightFormula);
  codec::keepOrSetText(b, At::Note, 30, Note);
  return b;
}
