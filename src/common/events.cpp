#include "common/events.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QSignalBlocker>
#include <QMouseEvent>
#include <QScrollBar>
#include <QVariant>
#include <utility>

#include "common/file_guard.h"
#include "common/geometry.h"

namespace ev {
namespace {

int shiftOf(Qt::KeyboardModifiers m) {
  int s = 0;
  if (m & Qt::ShiftModifier) s |= 1;
  if (m & Qt::ControlModifier) s |= 2;
  if (m & Qt::AltModifier) s |= 4;
  return s;
}

int buttonOf(Qt::MouseButtons b) {
  int r = 0;
  if (b & Qt::LeftButton) r |= 1;
  if (b & Qt::RightButton) r |= 2;
  if (b & Qt::MiddleButton) r |= 4;
  return r;
}

// One hub per widget holds its handlers and filters the widget's events.
class Hub : public QObject {
 public:
  explicit Hub(QWidget* w) : QObject(w) { w->installEventFilter(this); }

  Handler click, gotFocus, lostFocus, leave;
  bool held = false;  // the widget got the focus and has not lost it since
  KeyHandler keyDown;
  MouseHandler mouseDown, mouseUp, mouseMove;
  bool watchListFocus = false;
  bool pickList = false;
  bool inFocusIn = false;

  // The widget's hub, created on first use; the widget keeps a pointer to it in a property.
  static Hub* of(QWidget* w) {
    if (void* h = w->property("ev_hub").value<void*>()) return static_cast<Hub*>(h);
    auto* hub = new Hub(w);
    w->setProperty("ev_hub", QVariant::fromValue(static_cast<void*>(hub)));
    return hub;
  }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    switch (e->type()) {
      case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(e);
        if (keyDown) {
          int code = keyCodeOf(k->key());
          if (code != 0) {
            keyDown(code, shiftOf(k->modifiers()));
            if (code == 0) return true;
          }
        }
        return false;
      }
      case QEvent::FocusIn: {
        auto r = static_cast<QFocusEvent*>(e)->reason();
        held = true;
        if (watchListFocus && !inFocusIn) {
          auto* list = qobject_cast<QAbstractItemView*>(parent());
          const bool before = list && list->currentIndex().isValid();
          inFocusIn = true;
          QCoreApplication::sendEvent(parent(), e);
          inFocusIn = false;
          // Give back "no current row", so that a click on the first row is still a choice.
          if (list && !before && list->currentIndex().isValid()) {
            const QSignalBlocker blockList(list);
            const QSignalBlocker blockSelection(list->selectionModel());
            list->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::ClearAndSelect);
            list->viewport()->update();
          }
          if (gotFocus && r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) gotFocus();
          return true;
        }
        if (pickList && !inFocusIn) {
          auto* list = qobject_cast<QAbstractItemView*>(parent());
          inFocusIn = true;
          QCoreApplication::sendEvent(parent(), e);
          inFocusIn = false;
          // Qt makes the first entry current without selecting it; selected, it shows what Enter picks.
          if (list && list->currentIndex().isValid() && !list->selectionModel()->hasSelection())
            list->selectionModel()->select(list->currentIndex(), QItemSelectionModel::Select);
          if (gotFocus && r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) gotFocus();
          return true;
        }
        if (inFocusIn) return false;
        if (gotFocus && r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) gotFocus();
        return false;
      }
      case QEvent::FocusOut: {
        auto r = static_cast<QFocusEvent*>(e)->reason();
        if (r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason) return false;
        if (lostFocus) lostFocus();
        // Cleared before the handler runs, which may give the focus back to this widget.
        const bool wasHeld = std::exchange(held, false);
        if (wasHeld && leave) leave();
        return false;
      }
      case QEvent::MouseButtonPress:
        if (mouseDown) {
          auto* m = static_cast<QMouseEvent*>(e);
          mouseDown(buttonOf(m->button()), shiftOf(m->modifiers()), pixelsToTwips(int(m->position().x())),
                    pixelsToTwips(int(m->position().y())));
        }
        return false;
      case QEvent::MouseButtonRelease: {
        auto* m = static_cast<QMouseEvent*>(e);
        if (mouseUp)
          mouseUp(buttonOf(m->button()), shiftOf(m->modifiers()), pixelsToTwips(int(m->position().x())),
                  pixelsToTwips(int(m->position().y())));
        if (click && m->button() == Qt::LeftButton) click();
        return false;
      }
      case QEvent::MouseMove:
        if (mouseMove) {
          auto* m = static_cast<QMouseEvent*>(e);
          mouseMove(buttonOf(m->buttons()), shiftOf(m->modifiers()), pixelsToTwips(int(m->position().x())),
                    pixelsToTwips(int(m->position().y())));
        }
        return false;
      default:
        return false;
    }
  }
};

// Every handler runs as one command of its window: a file failure ends it and is shown there.
Handler guarded(QWidget* w, Handler h) {
  return [w, h = std::move(h)] { runGuarded(w, h); };
}
KeyHandler guarded(QWidget* w, KeyHandler h) {
  return [w, h = std::move(h)](int& code, int shift) { runGuarded(w, [&] { h(code, shift); }); };
}
MouseHandler guarded(QWidget* w, MouseHandler h) {
  return [w, h = std::move(h)](int b, int s, int x, int y) { runGuarded(w, [&] { h(b, s, x, y); }); };
}

}  // namespace

int keyCodeOf(int k) {
  if (k >= Qt::Key_A && k <= Qt::Key_Z) return k;  // same codes
  if (k >= Qt::Key_0 && k <= Qt::Key_9) return k;
  if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return KeyF1 + (k - Qt::Key_F1);
  switch (k) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return KeyReturn;
    case Qt::Key_Escape: return KeyEscape;
    case Qt::Key_Backspace: return KeyBack;
    case Qt::Key_Tab: return KeyTab;
    case Qt::Key_Space: return KeySpace;
    case Qt::Key_PageUp: return KeyPageUp;
    case Qt::Key_PageDown: return KeyPageDown;
    case Qt::Key_End: return KeyEnd;
    case Qt::Key_Home: return KeyHome;
    case Qt::Key_Left: return KeyLeft;
    case Qt::Key_Up: return KeyUp;
    case Qt::Key_Right: return KeyRight;
    case Qt::Key_Down: return KeyDown;
    case Qt::Key_Delete: return KeyDelete;
    case Qt::Key_Period: return 190;
    case Qt::Key_Minus: return 189;
    default: return 0;
  }
}

void onClick(QAbstractButton* w, Handler h) {
  QObject::connect(w, &QAbstractButton::clicked, w, [h = guarded(w, std::move(h))] { h(); });
}

void onClick(QCheckBox* w, Handler h) {
  QObject::connect(w, &QCheckBox::stateChanged, w, [h = guarded(w, std::move(h))](int) { h(); });
}

void onClick(QListWidget* w, Handler h) {
  Hub* hub = Hub::of(w);
  hub->watchListFocus = true;
  QObject::connect(w, &QListWidget::currentRowChanged, w, [hub, h = guarded(w, std::move(h))](int row) {
    // Qt makes the first row current when a list without a current row gets the focus by the keyboard;
    // that is no choice of the user.
    if (row >= 0 && !hub->inFocusIn) h();
  });
}

void onClick(QListView* w, Handler h) {
  Hub* hub = Hub::of(w);
  hub->watchListFocus = true;
  QObject::connect(w->selectionModel(), &QItemSelectionModel::currentRowChanged, w,
                   [hub, h = guarded(w, std::move(h))](const QModelIndex& current, const QModelIndex&) {
                     if (current.isValid() && !hub->inFocusIn) h();
                   });
}

void onPick(QListWidget* w, Handler h) {
  Hub::of(w)->pickList = true;
  w->setProperty("ev_pick", true);
  QObject::connect(w, &QListWidget::itemClicked, w, [h = guarded(w, std::move(h))](QListWidgetItem*) { h(); });
}

void onPick(QListView* w, Handler h) {
  Hub::of(w)->pickList = true;
  w->setProperty("ev_pick", true);
  QObject::connect(w, &QAbstractItemView::clicked, w, [h = guarded(w, std::move(h))](const QModelIndex&) { h(); });
}

void onClick(QLabel* w, Handler h) { Hub::of(w)->click = guarded(w, std::move(h)); }
void onKeyDown(QWidget* w, KeyHandler h) { Hub::of(w)->keyDown = guarded(w, std::move(h)); }
void onGotFocus(QWidget* w, Handler h) { Hub::of(w)->gotFocus = guarded(w, std::move(h)); }
void onLostFocus(QWidget* w, Handler h) { Hub::of(w)->lostFocus = guarded(w, std::move(h)); }
void onLeave(QWidget* w, Handler h) {
  Hub* hub = Hub::of(w);
  hub->held = w->hasFocus();
  hub->leave = guarded(w, std::move(h));
}
void onMouseDown(QWidget* w, MouseHandler h) { Hub::of(w)->mouseDown = guarded(w, std::move(h)); }
void onMouseUp(QWidget* w, MouseHandler h) { Hub::of(w)->mouseUp = guarded(w, std::move(h)); }
void onMouseMove(QWidget* w, MouseHandler h) {
  w->setMouseTracking(true);
  Hub::of(w)->mouseMove = guarded(w, std::move(h));
}
void onChange(QScrollBar* w, Handler h) {
  QObject::connect(w, &QScrollBar::valueChanged, w, [h = guarded(w, std::move(h))](int) { h(); });
}

}  // namespace ev
