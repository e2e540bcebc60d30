// The question before every print job: only Yes prints, and the job is named after the report.
#include <gtest/gtest.h>

#include "common/print_confirmation.h"
#include "platform/print_device.h"
#include "support/recorded_print.h"
#include "support/scripted_dialogs.h"

TEST(PrintConfirmation, OnlyYesPrintsAndNamesTheJob) {
  struct Case {
    bool allPages;
    Answer defaultAnswer;
    Answer answer;
    const char* question;
    bool prints;
  };
  const Case cases[] = {
      {false, Answer::No, Answer::Yes, "确实要打印吗？", true},
      {false, Answer::No, Answer::No, "确实要打印吗？", false},
      {true, Answer::Yes, Answer::Yes, "确实要全部打印吗？", true},
      {true, Answer::Yes, Answer::No, "确实要全部打印吗？", false},
  };
  for (const Case& c : cases) {
    ScriptedDialogs dialogs;
    const QString question = QString::fromUtf8(c.question);
    dialogs.expectAsk(question, c.answer);
    setPrintJobName(QStringLiteral("旧报表"));

    EXPECT_EQ(PrintConfirmation(QStringLiteral("凭证"), c.allPages, c.defaultAnswer), c.prints) << c.question;
    dialogs.verifyDone();
    EXPECT_EQ(dialogs.lastText, question);
    EXPECT_EQ(dialogs.lastTitle, QStringLiteral("凭证"));
    EXPECT_EQ(dialogs.lastButtons, Buttons::YesNo);
    EXPECT_EQ(dialogs.lastDefault, c.defaultAnswer);
    // The next job takes the report's name only when it prints.
    RecordingPrinterScope recording;
    Printer();
    ASSERT_NE(lastRecording(), nullptr);
    EXPECT_EQ(lastRecording()->jobName, c.prints ? QStringLiteral("凭证") : QStringLiteral("旧报表"));
  }

  ScriptedDialogs dialogs;
  dialogs.expectAsk(QStringLiteral("确实要打印吗？"), Answer::No);
  PrintConfirmation(QStringLiteral("科目表"));
  EXPECT_EQ(dialogs.lastDefault, Answer::No);  // No unless the report says otherwise
}
