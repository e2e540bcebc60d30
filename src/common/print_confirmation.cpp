#include "common/print_confirmation.h"

#include "platform/print_device.h"

bool PrintConfirmation(const QString& reportName, bool allPages, Answer defaultAnswer) {
  const QString question = allPages ? QStringLiteral("确实要全部打印吗？") : QStringLiteral("确实要打印吗？");
  if (ask(question, reportName, Buttons::YesNo, defaultAnswer) != Answer::Yes) return false;
  setPrintJobName(reportName);
  return true;
}
