#pragma once
// Questions and the input box: the only modal waits of the program. Tests install a handler
// that answers from a script.
#include <QString>

enum class Buttons { YesNo, OkCancel, OkOnly };
enum class Answer { Yes, No, Ok, Cancel };

// Shows a modal question with the given buttons and default button; returns the button pressed.
Answer ask(const QString& text, const QString& title, Buttons buttons, Answer defaultButton);

// Shows a modal input box; returns the text typed, or an empty text when it is cancelled.
QString inputBox(const QString& prompt, const QString& title, const QString& initial = QString());

// Replaces the real dialogs (tests); nullptr restores them.
class DialogHandler {
 public:
  virtual ~DialogHandler() = default;
  virtual Answer ask(const QString& text, const QString& title, Buttons buttons, Answer defaultButton) = 0;
  virtual QString inputBox(const QString& prompt, const QString& title, const QString& initial) = 0;
};
void setDialogHandler(DialogHandler* handler);
// The handler in place (nullptr: the real dialogs).
DialogHandler* dialogHandler();
