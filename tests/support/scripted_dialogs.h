#pragma once
// Questions and input boxes answered from a script; a question the script does not expect fails the test.
#include <QString>
#include <QStringList>
#include <deque>

#include "platform/dialogs.h"

class ScriptedDialogs : public DialogHandler {
 public:
  ScriptedDialogs();
  ~ScriptedDialogs() override;

  // The next question must contain `text`; it is answered with `answer`.
  ScriptedDialogs& expectAsk(const QString& text, Answer answer);
  // The next input box must show a prompt containing `prompt`; it returns `reply` ("" = cancelled).
  ScriptedDialogs& expectInput(const QString& prompt, const QString& reply);
  // Fails the test when expected questions were not asked.
  void verifyDone();
  bool done() const { return script_.empty(); }

  // What was last asked, for tests that check titles and default buttons.
  QString lastText, lastTitle;
  Answer lastDefault = Answer::No;
  Buttons lastButtons = Buttons::OkOnly;

  Answer ask(const QString& text, const QString& title, Buttons buttons, Answer defaultButton) override;
  QString inputBox(const QString& prompt, const QString& title, const QString& initial) override;

 private:
  struct Step {
    bool input;
    QString text;
    Answer answer;
    QString reply;
  };
  std::deque<Step> script_;
};

// While it lives, takes the lines said in a box with only an OK button (the lines about the files a window's
// message line cannot show whole), answering each; questions go on to the handler in place before it.
class SaidInBoxes : public DialogHandler {
 public:
  SaidInBoxes();
  ~SaidInBoxes() override;
  SaidInBoxes(const SaidInBoxes&) = delete;
  SaidInBoxes& operator=(const SaidInBoxes&) = delete;

  Answer ask(const QString& text, const QString& title, Buttons buttons, Answer defaultButton) override;
  QString inputBox(const QString& prompt, const QString& title, const QString& initial) override;
  QStringList said;

 private:
  DialogHandler* script_;
};

