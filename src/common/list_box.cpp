#include "common/list_box.h"

#include <QEvent>
#include <QListWidget>
#include <QMouseEvent>

namespace {
class ClickOnCurrent : public QObject {
 public:
  ClickOnCurrent(QListWidget* list, std::function<void()> handler)
      : QObject(list), list_(list), handler_(std::move(handler)) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::MouseButtonPress) return false;
    const auto* press = static_cast<QMouseEvent*>(event);
    if (press->button() != Qt::LeftButton) return false;
    const QModelIndex at = list_->indexAt(press->position().toPoint());
    if (!at.isValid() || at.row() != list_->currentRow()) return false;
    handler_();
    return true;
  }

 private:
  QListWidget* list_;
  std::function<void()> handler_;
};
}  // namespace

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

void onClickOnCurrent(QListWidget* list, std::function<void()> handler) {
  list->viewport()->installEventFilter(new ClickOnCurrent(list, std::move(handler)));
}
