#include "platform/dialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include "platform/wait_cursor.h"

namespace {
DialogHandler* g_handler = nullptr;

QMessageBox::StandardButton standard(Answer a) {
  switch (a) {
    case Answer::Yes: return QMessageBox::Yes;
    case Answer::No: return QMessageBox::No;
    case Answer::Ok: return QMessageBox::Ok;
    case Answer::Cancel: return QMessageBox::Cancel;
  }
  return QMessageBox::NoButton;
}
}  // namespace

void setDialogHandler(DialogHandler* handler) { g_handler = handler; }
DialogHandler* dialogHandler() { return g_handler; }

Answer ask(const QString& text, const QString& title, Buttons buttons, Answer defaultButton) {
  const WaitSignPaused paused;
  if (g_handler) return g_handler->ask(text, title, buttons, defaultButton);
  QMessageBox box(QApplication::activeWindow());
  box.setWindowTitle(title);
  box.setText(text);
  box.setIcon(buttons == Buttons::OkOnly ? QMessageBox::Information : QMessageBox::Question);
  switch (buttons) {
    case Buttons::YesNo:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      box.button(QMessageBox::Yes)->setText(QStringLiteral("是(&Y)"));
      box.button(QMessageBox::No)->setText(QStringLiteral("否(&N)"));
      break;
    case Buttons::OkCancel:
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
      box.button(QMessageBox::Cancel)->setText(QStringLiteral("取消"));
      break;
    case Buttons::OkOnly:
      box.setStandardButtons(QMessageBox::Ok);
      box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
      break;
  }
  box.setDefaultButton(standard(defaultButton));
  switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Cancel: return Answer::Cancel;
    default: return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
  }
}

QString inputBox(const QString& prompt, const QString& title, const QString& initial) {
  const WaitSignPaused paused;
  if (g_handler) return g_handler->inputBox(prompt, title, initial);
  QInputDialog dlg(QApplication::activeWindow());
  dlg.setWindowTitle(title);
  dlg.setLabelText(prompt);
  dlg.setTextValue(initial);
  dlg.setOkButtonText(QStringLiteral("确定"));
  dlg.setCancelButtonText(QStringLiteral("取消"));
  if (dlg.exec() != QDialog::Accepted) return QString();
  return dlg.textValue();
}
