#include "common/passwords.h"

#include "common/numbers.h"
#include "platform/gbk.h"

QString passwordEntry(const QString& typed) { return gbk::decode(gbk::field(typed, 6)); }

bool passwordAccepts(const QString& stored, const QString& typed) {
  if (Trim(stored).isEmpty()) return true;
  return gbk::field(stored, 6) == gbk::field(typed, 6);
}

bool passwordEquals(const QString& stored, const QString& typed) {
  return gbk::field(stored, 6) == gbk::field(typed, 6);
}
