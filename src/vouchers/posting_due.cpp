#include "vouchers/posting_due.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include "platform/file_error.h"
#include "platform/file_system.h"
#include "platform/write_journal.h"
#include "store/file_notes.h"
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
  WriteJournal::refuseWhileStuck(markPath());
  RecordFile f;
  if (!f.open(markPath(), 1) || f.isReadOnly() || !FileSystemObject::FileExists(markPath()))
    throw f.refusal(markPath());
}

bool isDue() { return G().CurrentYear != 0 && FileSystemObject::FileExists(markPath()); }

void clear() {
  WriteJournal::whenDone([path = markPath()] { fs::deleteFile(path); });
}

void catchUp() {
  if (!isDue() || !files().isOpen(ZH_FILE) || !files().isOpen(PZ_FILE)) return;
  RecordBytes lines;
  voucher_store::postVouchers(voucher_store::holdsDeletedLines(), &lines);
}

void removeOtherMonthsMarks() {
  static const QRegularExpression markName(QRegularExpression::anchoredPattern(QStringLiteral("PZJ\\d+\\.\\d+")));
  const QString own = QFileInfo(markPath()).fileName();
  QStringList removed, stuck;
  for (const QString& name : QDir(dataFolder()).entryList(QDir::Files)) {
    if (name == own || !markName.match(name).hasMatch()) continue;
    (fs::deleteFile(dataFilePath(name)) ? removed : stuck) << name;
  }
  if (!removed.isEmpty()) noteFileLine(QStringLiteral("已删除其他月份的记账标记：%1。").arg(removed.join(QStringLiteral("、"))));
  if (!stuck.isEmpty()) noteFileLine(QStringLiteral("文件不能删除：%1，其他月份的记账标记未删除。").arg(stuck.join(QStringLiteral("、"))));
}

}  // namespace posting_due
