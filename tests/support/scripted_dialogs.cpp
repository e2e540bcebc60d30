#include "support/scripted_dialogs.h"

#include <gtest/gtest.h>

ScriptedDialogs::ScriptedDialogs() { setDialogHandler(this); }
ScriptedDialogs::~ScriptedDialogs() { setDialogHandler(nullptr); }

ScriptedDialogs& ScriptedDialogs::expectAsk(const QString& text, Answer answer) {
  script_.push_back({false, text, answer, {}});
  return *this;
}

ScriptedDialogs& ScriptedDialogs::expectInput(const QString& prompt, const QString& reply) {
  script_.push_back({true, prompt, Answer::Ok, reply});
  return *this;
}

void ScriptedDialogs::verifyDone() {
  for (const Step& s : script_)
    ADD_FAILURE() << "expected " << (s.input ? "input box" : "question") << " was not shown: " << s.text.toStdString();
  script_.clear();
}

Answer ScriptedDialogs::ask(const QString& text, const QString& title, Buttons buttons, Answer defaultButton) {
  lastText = text;
  lastTitle = title;
  lastDefault = defaultButton;
  lastButtons = buttons;
  if (script_.empty() || script_.front().input || !text.contains(script_.front().text)) {
    ADD_FAILURE() << "unexpected question: " << text.toStdString() << " [" << title.toStdString() << "]";
    return defaultButton;
  }
  Answer a = script_.front().answer;
  script_.pop_front();
  return a;
}

QString ScriptedDialogs::inputBox(const QString& prompt, const QString& title, const QString&) {
  lastText = prompt;
  lastTitle = title;
  if (script_.empty() || !script_.front().input || !prompt.contains(script_.front().text)) {
    ADD_FAILURE() << "unexpected input box: " << prompt.toStdString() << " [" << title.toStdString() << "]";
    return QString();
  }
  QString r = script_.front().reply;
  script_.pop_front();
  return r;
}

SaidInBoxes::SaidInBoxes() : script_(dialogHandler()) { setDialogHandler(this); }
SaidInBoxes::~SaidInBoxes() { setDialogHandler(script_); }

Answer SaidInBoxes::ask(const QString& text, const QString& title, Buttons buttons, Answer defaultButton) {
  if (buttons != Buttons::OkOnly) return script_ ? script_->ask(text, title, buttons, defaultButton) : defaultButton;
  said << text;
  return Answer::Ok;
}

QString SaidInBoxes::inputBox(const QString& prompt, const QString& title, const QString& initial) {
  return script_ ? script_->inputBox(prompt, title, initial) : initial;
}
