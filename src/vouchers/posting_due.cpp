#include "vouchers/posting_due.h"

#include <QFile>

#include "platform/file_error.h"
#include "platform/file_system.h"
#include "platform/write_journal.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/paths.h"
#include "store/record_bytes.h"
#include "vouchers/posting.h"
#include "vouchers/voucher_store.h"

namespace posting_due {

QString markPath() { return monthFilePath(QStringLiteral("PZJ"), G().CurrentYear, G().CurrentMonth); }

void mark() {
  if (G().CurrentYear == 0 || FileSystemObject::FileExists(markPath())) return;
  QFile f(markPath());
  if (f.open(QIODevice::WriteOnly)) f.close();
}

bool isDue() { return G().CurrentYear != 0 && FileSystemObject::FileExists(markPath()); }

void clear() { fs::deleteFile(markPath()); }

void catchUp() {
  if (!isDue() || !files().isOpen(ZH_FILE) || !files().isOpen(PZ_FILE)) return;
  RecordBytes lines;
  voucher_store::postVouchers(voucher_store::holdsDeletedLines(), &lines);
}

}  // namespace posting_due
