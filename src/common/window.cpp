#include "common/window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <map>

#include "common/file_guard.h"
#include "common/message_label.h"
#include "platform/dialogs.h"
#include "platform/file_error.h"

namespace {
std::map<std::type_index, std::unique_ptr<Window>>& registry() {
  static std::map<std::type_index, std::unique_ptr<Window>> r;
  return r;
}
std::map<QString, std::function<Window&()>>& named() {
  static std::map<QString, std::function<Window&()>> n;
  return n;
}
Window*& visible() {
  static Window* v = nullptr;
  return v;
}
}  // namespace

Window::Window(const QString& systemName, QWidget* parent) : QWidget(parent) { setObjectName(systemName); }

Window::~Window() {
  if (visible() == this) visible() = nullptr;
}

void Window::closeEvent(QCloseEvent* event) {
  bool cancel = false;
  Form_QueryUnload(cancel);
  if (cancel)
    event->ignore();
  else
    event->accept();
}

namespace {

// Whether a message label shows the text whole: on its one line, or on the lines it wraps into.
bool holdsWhole(const QLabel* label, const QString& text) {
  const QRect room = label->contentsRect();
  const QFontMetrics fm = label->fontMetrics();
  if (!label->wordWrap()) return fm.horizontalAdvance(text) <= room.width();
  return fm.boundingRect(QRect(0, 0, room.width(), 1 << 20), Qt::TextWordWrap, text).height() <= room.height();
}

}  // namespace

void Window::showFileMessage(const QString& text) {
  // The window's message line where it shows the line whole; where it would cut it, the line is said in a box,
  // as in a window without a message line: what happened to the files must be read whole.
  for (MessageLabel* label : findChildren<MessageLabel*>()) {
    if (!label->isVisibleTo(this)) continue;
    if (!holdsWhole(label, text)) break;
    label->showMessage(text);
    return;
  }
  ask(text, windowTitle(), Buttons::OkOnly, Answer::Ok);
}

void Window::showNote(const QString& text, bool refusal) {
  note_ = text;
  refusal_ = refusal;
  for (MessageLabel* label : findChildren<MessageLabel*>()) {
    if (!label->isVisibleTo(this)) continue;
    label->showMessage(text);
    noteLabel_ = label;
    return;
  }
  auto* status = findChild<QLabel*>(QStringLiteral("statusLine"), Qt::FindDirectChildrenOnly);
  if (!status) {
    status = new QLabel(this);
    status->setObjectName(QStringLiteral("statusLine"));
    status->setAutoFillBackground(true);
  }
  const int h = status->fontMetrics().height() + 4;
  status->setGeometry(0, height() - h, width(), h);
  status->setText(text);
  status->show();
  status->raise();
  noteLabel_ = status;
}

void Window::clearNote() {
  if (noteLabel_ && noteLabel_->text() == note_) {
    noteLabel_->clear();
    if (noteLabel_->objectName() == QStringLiteral("statusLine")) noteLabel_->hide();
  }
  noteLabel_.clear();
  note_.clear();
  refusal_ = false;
}

bool Window::noteStands() const { return noteLabel_ && !note_.isEmpty() && noteLabel_->text() == note_; }

bool Window::refusalStandsOn(const QLabel* label) const { return refusal_ && noteLabel_ == label && noteStands(); }

void Window::releaseScreen() {
  if (isVisible()) return;
  releaseReadRecords();
  if (testAttribute(Qt::WA_WState_Created)) destroy();
}

namespace {
void showWith(Window& w, const std::function<void()>& activate) {
  // Enter on a focused button presses it, in every window.
  for (QPushButton* b : w.findChildren<QPushButton*>()) b->setAutoDefault(true);
  Window*& v = visible();
  if (v && v != &w) {
    v->hide();
    // The main window, to which every command returns, keeps its screen: a return repaints nothing it holds.
    if (v->objectName() != MainWindowName) v->releaseScreen();
  }
  v = &w;
  w.clearNote();
  w.show();
  w.raise();
  w.activateWindow();
  QApplication::setActiveWindow(&w);
  runGuarded(&w, activate);
}
}  // namespace

void showOnly(Window& w) {
  showWith(w, [&w] { w.Form_Activate(); });
}

void openModuleWindow(Window& w) {
  showWith(w, [&w] {
    try {
      w.Form_Activate();
    } catch (const FileError&) {
      hideWindow(w);
      returnToMainWindow();
      throw;
    }
  });
}

void hideWindow(Window& w) {
  w.hide();
  w.releaseScreen();
  if (visible() == &w) visible() = nullptr;
}

Window* visibleWindow() { return visible(); }

void returnToMainWindow() { windows::showNamed(MainWindowName); }

namespace windows {
Window* find(std::type_index type) {
  auto it = registry().find(type);
  return it == registry().end() ? nullptr : it->second.get();
}
void add(std::type_index type, Window* w) { registry()[type].reset(w); }
void load(Window* w) {
  runGuarded(w, [w] { w->Form_Load(); });
}
void resetAll() {
  visible() = nullptr;
  // Move out first: a destructor must not see a half-cleared registry.
  auto old = std::move(registry());
  registry().clear();
  old.clear();
}
void registerNamed(const QString& systemName, std::function<Window&()> accessor) {
  named()[systemName] = std::move(accessor);
}
bool showNamed(const QString& systemName) {
  const auto it = named().find(systemName);
  if (it == named().end() || !it->second) return false;
  showOnly(it->second());
  return true;
}
}  // namespace windows
