#pragma once
// Base of every window of the system. A window is created the first time it is reached, runs its
// Form_Load once, and is never destroyed, so its members keep their values between showings.
// Exactly one window is visible: showOnly hides the visible one, shows the next and calls its
// Form_Activate directly, so an activation may ask a modal question in the order a user sees it.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <typeindex>

class QLabel;

class Window : public QWidget {
  Q_OBJECT
 public:
  explicit Window(const QString& systemName, QWidget* parent = nullptr);
  ~Window() override;

  virtual void Form_Load() {}
  virtual void Form_Activate() {}
  // The close box of the window frame; by default it does what the window's exit does (nothing here).
  virtual void Form_QueryUnload(bool& cancel) { cancel = true; }
  // Shows a line about the files (a failure naming the file, a damaged record): by default on the first
  // visible message label of the window where it shows the line whole, else in a message box.
  virtual void showFileMessage(const QString& text);
  // Shows a one-line notice without a dialog: on the first visible message label of the window, else on a
  // status line along its foot. The notice of a refusal (a figure a box refused) stands while the window clears
  // its message line for its own messages: until the user types again in that box (clearNote), or the window is
  // shown anew.
  void showNote(const QString& text, bool refusal = false);
  // Takes the notice of showNote away again where it still stands: it belongs to the command that showed
  // it, not to the next one the window serves nor to another account, department or item it turns to.
  void clearNote();
  // True while the notice of showNote stands where it was shown.
  bool noteStands() const;
  // True while the notice of a refusal stands on `label`.
  bool refusalStandsOn(const QLabel* label) const;
  // Gives back what the window's screen holds while it is hidden (its drawn image, the window system's
  // window); its next showing draws it again from the members, which stay.
  void releaseScreen();
  // What the window read from the files for the screen it showed, given back once it is hidden: its next
  // activation reads the files again. The one place a window lets go of what it read; by default it keeps
  // everything.
  virtual void releaseReadRecords() {}

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // Where showNote put its notice, and the notice.
  QPointer<QLabel> noteLabel_;
  QString note_;
  bool refusal_ = false;
};

// Hides the visible window, shows `w` and runs its activation.
void showOnly(Window& w);
// Hides `w` without showing another one (the program ends or another window follows).
void hideWindow(Window& w);
Window* visibleWindow();
// Shows a module window from the main window: an activation that a file failure ends goes back to the main
// window, which names the file.
void openModuleWindow(Window& w);
// Back to the main window from a module window.
void returnToMainWindow();
// The system name of the main window.
inline const QString MainWindowName = QStringLiteral("vorn2");

namespace windows {
Window* find(std::type_index type);
void add(std::type_index type, Window* w);
// Runs the window's Form_Load (a file failure there is shown, and the window is still made).
void load(Window* w);
// Destroys every window (tests start each case with fresh windows; the program at its end).
void resetAll();
// Windows reached by their system name ("vorn2", "vorn9"), so that a module window shows the main
// window or another module's window without depending on it. The program registers them at start.
void registerNamed(const QString& systemName, std::function<Window&()> accessor);
// Shows the window of that name as showOnly does; false when no such window is registered.
bool showNamed(const QString& systemName);
}  // namespace windows

// The one instance of a window class, created with its Form_Load on first use.
template <class W>
W& windowInstance() {
  if (Window* w = windows::find(std::type_index(typeid(W)))) return static_cast<W&>(*w);
  auto* w = new W();
  windows::add(std::type_index(typeid(W)), w);
  windows::load(w);
  return *w;
}
