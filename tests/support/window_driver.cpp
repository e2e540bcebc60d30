#include "support/window_driver.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>

namespace drive {

QWidget* control(QWidget* w, const QString& name) {
  QWidget* c = w->findChild<QWidget*>(name);
  if (!c) ADD_FAILURE() << "no control named " << name.toStdString() << " in " << w->objectName().toStdString();
  return c;
}

void focus(QWidget* c) {
  if (!c) return;
  QWidget* top = c->window();
  if (QApplication::activeWindow() != top) {
    top->activateWindow();
    QApplication::setActiveWindow(top);
  }
  c->setFocus(Qt::MouseFocusReason);
  QApplication::processEvents();
}

void type(QWidget* c, const QString& text) {
  if (!c) return;
  if (QApplication::focusWidget() != c) focus(c);
  // keyClicks refuses text outside Latin-1, so each character is sent as its own key event.
  for (QChar ch : text) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : c;
    QTest::sendKeyEvent(QTest::Press, target, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, target, Qt::Key_unknown, QString(ch), Qt::NoModifier);
  }
}

void key(QWidget* c, int qtKey, Qt::KeyboardModifiers mods) {
  if (!c) return;
  if (QApplication::focusWidget() != c) focus(c);
  QTest::keyClick(c, Qt::Key(qtKey), mods);
  QApplication::processEvents();
}

void setText(QWidget* c, const QString& text) {
  if (auto* e = qobject_cast<QLineEdit*>(c)) {
    focus(c);
    // As the user empties a box: its text selected and deleted by the key, an edit like any typed (the program's
    // text that a refused figure goes back to stays the window's).
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    type(c, text);
  }
}

void click(QWidget* c) {
  if (!c) return;
  if (auto* b = qobject_cast<QAbstractButton*>(c)) {
    // A click moves the focus to the button first, as the mouse does.
    if (b->focusPolicy() != Qt::NoFocus) focus(b);
    b->click();
  } else {
    QTest::mouseClick(c, Qt::LeftButton);
  }
  QApplication::processEvents();
}

void pickRow(QListWidget* list, int row) {
  if (!list) return;
  focus(list);
  if (list->property("ev_pick").toBool()) {
    // A list that picks only on a click: click the entry with the mouse.
    QListWidgetItem* item = list->item(row);
    if (!item) {
      ADD_FAILURE() << "no row " << row << " in " << list->objectName().toStdString();
      return;
    }
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(item).center());
  } else {
    list->setCurrentRow(row);
  }
  QApplication::processEvents();
}

void pickRow(QListView* list, int row) {
  if (!list || !list->model()) return;
  focus(list);
  const QModelIndex index = list->model()->index(row, 0);
  if (!index.isValid()) {
    ADD_FAILURE() << "no row " << row << " in " << list->objectName().toStdString();
    return;
  }
  if (list->property("ev_pick").toBool()) {
    // A list that picks only on a click: click the entry with the mouse.
    list->scrollTo(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(index).center());
  } else {
    list->setCurrentIndex(index);
  }
  QApplication::processEvents();
}

void trigger(QWidget* w, const QString& name) {
  auto* a = w->findChild<QAction*>(name);
  if (!a) {
    ADD_FAILURE() << "no menu action named " << name.toStdString();
    return;
  }
  a->trigger();
  QApplication::processEvents();
}

QString text(QWidget* c) {
  if (auto* l = qobject_cast<QLabel*>(c)) return l->text();
  if (auto* e = qobject_cast<QLineEdit*>(c)) return e->text();
  if (auto* t = qobject_cast<QTextEdit*>(c)) return t->toPlainText();
  if (auto* b = qobject_cast<QAbstractButton*>(c)) return b->text();
  return {};
}

QString rowText(const QListView* list, int row) { return list->model()->index(row, 0).data().toString(); }

bool noWindowShown() {
  for (const QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) return false;
  return true;
}

}  // namespace drive
