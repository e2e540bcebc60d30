#include "store/statement_line_record.h"

StatementLineRecord StatementLineRecord::decode(const QByteArray& bytes) {
  StatementLineRecord r;
  r.raw = bytes.leftJustified(Length, '\0', true);
  const QByteArray& b = r.raw;
  r.LeftCode = codec::getText(b, 0, 28);
  r.LeftName = codec::getText(b, 28, 28);
  r.RightName = codec::getText(b, 56, 28);
  r.RightCode = codec::getText(b, 84, 8);
  r.LeftOpening = codec::getDouble(b, 92);
  r.LeftFormula = codec::getText(b, 100, 60);
  r.RightOpening = codec::getDouble(b, 160);
  r.RightFormula = codec::getText(b, 168, 60);
  r.Note = codec::getText(b, 228, 30);
  return r;
}

QByteArray StatementLineRecord::encode() const {
  QByteArray b = raw.leftJustified(Length, '\0', true);
  codec::setText(b, 0, 28, LeftCode);
  codec::setText(b, 28, 28, LeftName);
  codec::setText(b, 56, 28, RightName);
  codec::setText(b, 84, 8, RightCode);
  codec::setDouble(b, 92, LeftOpening);
  codec::setText(b, 100, 60, LeftFormula);
  codec::setDouble(b, 160, RightOpening);
  codec::setText(b, 168, 60, RightFormula);
  codec::setText(b, 228, 30, Note);
  return b;
}
