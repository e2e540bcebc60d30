#include "support/list_deletions.h"

#include <gtest/gtest.h>

#include <optional>

#include <QLineEdit>

#include "app/main_window.h"
#include "common/message_label.h"
#include "common/window.h"
#include "platform/write_journal.h"
#include "support/data_folder.h"
#include "support/faulty_disk.h"
#include "support/scripted_dialogs.h"

namespace {

std::string joined(const QStringList& rows) { return rows.join(QLatin1String(" | ")).toStdString(); }

// The window opened again after a stopped command: it says nothing, lists no blank row, and the files hold the
// entries as before or as after. True when as after.
bool openedWhole(const ListDeletion& d, const QList<QByteArray>& before, const QList<QByteArray>& after) {
  d.open();
  EXPECT_EQ(saidOnScreen(), QString());
  const QStringList rows = d.rows();
  EXPECT_FALSE(rows.contains(QString())) << joined(rows);
  const QList<QByteArray> now = d.entries();
  EXPECT_TRUE(now == before || now == after) << "rows: " << joined(rows);
  return now == after;
}

// The entries before the deletion, and after it and the exit with room on the disk.
std::pair<QList<QByteArray>, QList<QByteArray>> entriesBeforeAndAfter(const ListDeletion& d) {
  d.restore();
  d.start();
  const QList<QByteArray> before = d.entries();
  d.open();
  d.remove();
  d.leave();
  d.open();
  return {before, d.entries()};
}

}  // namespace

QString saidOnScreen() {
  Window* w = visibleWindow();
  if (!w) return QString();
  if (w == &vorn2()) return vorn2().bq4->isVisible() ? vorn2().bq4->text() : QString();
  QStringList said;
  for (const MessageLabel* label : w->findChildren<MessageLabel*>())
    if (label->isVisibleTo(w) && !label->text().isEmpty()) said << label->text();
  return said.join(QLatin1Char(' '));
}

void expectWholeAfterKills(const ListDeletion& d) {
  const auto [before, after] = entriesBeforeAndAfter(d);
  ASSERT_NE(after, before);
  int operations = 0;
  {
    d.restore();
    d.runPlain();
    DiskOperations count;
    d.removePlain();
    operations = count.count();
  }
  d.start();
  EXPECT_EQ(d.entries(), after) << "the deletion without windows";
  ASSERT_GT(operations, 1);

  int tidied = 0;  // kills that left the blank entry for the opening
  for (int dieAt = 1; dieAt <= operations; ++dieAt) {
    SCOPED_TRACE(dieAt);
    d.restore();
    ASSERT_EQ(runKilledAt(dieAt, d.runPlain, d.removePlain), 0);
    d.start();
    EXPECT_EQ(saidOnScreen(), QString()) << "the start";
    const QList<QByteArray> started = d.entries();
    if (openedWhole(d, before, after) && started != after) {
      EXPECT_NE(started, before);
      ++tidied;
    }
  }
  EXPECT_GT(tidied, 0) << "no blank entry came to the opening";
}

void expectTrueMessagesOnFullDisks(const ListDeletion& d) {
  const auto [before, after] = entriesBeforeAndAfter(d);

  for (const Overwrites overwrites : {Overwrites::NeedNoRoom, Overwrites::NeedRoom}) {
    SCOPED_TRACE(overwrites == Overwrites::NeedRoom ? "every write needs room" : "growth needs room");
    QString said;
    const auto opened = [&] {
      d.restore();
      d.start();
      d.open();
    };
    int kept = 0, refused = 0;
    const int runs = runOnFullDisks(
        opened,
        [&] {
          // A line the window's message line cannot show whole is said in a box: it counts as said.
          SaidInBoxes boxes;
          d.remove();
          said = saidOnScreen() + boxes.said.join(QString());
          boxes.said.clear();
          d.leave();
          said += saidOnScreen() + boxes.said.join(QString());
        },
        [&](const QString&, const QString& file) {
          SCOPED_TRACE(file.toStdString());
          EXPECT_EQ(visibleWindow(), &vorn2()) << "the exit leaves";
          if (WriteJournal::stuck()) {
            // Where even putting back needs room and finds none, the window says the books wait for the next
            // start; that start puts back what the refused command wrote, and the opening after it tidies.
            EXPECT_EQ(overwrites, Overwrites::NeedRoom);
            EXPECT_TRUE(said.contains(WriteJournal::stuckError().message())) << said.toStdString();
            d.start();
            openedWhole(d, before, after);
            return;
          }
          const QList<QByteArray> left = d.entries();
          if (left != before && left != after) {
            // The blank entry the refused exit left, and a disk still full: the window opens and says the
            // tidying is not done; the list keeps its bytes.
            const QString undone = QStringLiteral("，%1。").arg(d.undone);
            if (d.box) d.box->expectAsk(undone, Answer::Ok);
            QString boxed;
            {
              FullDisk full(0, overwrites);
              std::optional<SaidInBoxes> boxes;
              if (!d.box) boxes.emplace();
              d.open();
              if (boxes) boxed = boxes->said.join(QString());
            }
            const QString opening = d.box ? d.box->lastText : saidOnScreen() + boxed;
            EXPECT_TRUE(opening.endsWith(undone)) << opening.toStdString();
            EXPECT_NE(visibleWindow(), &vorn2());
            EXPECT_EQ(d.entries(), left);
            d.leave();
          }
          if (openedWhole(d, before, after)) {
            ++kept;
            EXPECT_FALSE(said.contains(QStringLiteral("未保存"))) << said.toStdString();
            EXPECT_TRUE(said.endsWith(QStringLiteral("，%1。").arg(d.kept))) << said.toStdString();
          } else {
            ++refused;
            EXPECT_TRUE(said.contains(QStringLiteral("未保存"))) << said.toStdString();
            EXPECT_FALSE(said.contains(QStringLiteral("已保存"))) << said.toStdString();
          }
        },
        overwrites);
    EXPECT_GT(runs, 1);
    EXPECT_GT(refused, 0) << "the deletion refused";
    EXPECT_GT(kept, 0) << "the exit refused after the deletion";
  }
}
