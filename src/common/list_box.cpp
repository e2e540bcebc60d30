#include "common/list_box.h"

#include <QListWidget>

void fillList(QListWidget* list, const QStringList& items) {
  const bool blocked = list->blockSignals(true);
  list->clear();
  list->addItems(items);
  list->setCurrentRow(-1);
  list->blockSignals(blocked);
}

void clearChoice(QListWidget* list) {
  const bool blocked = list->blockSignals(true);
  list->setCurrentRow(-1);
  list->blockSignals(blocked);
}

void removeRowQuietly(QListWidget* list, int row) {
  const bool blocked = list->blockSignals(true);
  delete list->takeItem(row);
  list->setCurrentRow(-1);
  list->blockSignals(blocked);
}
