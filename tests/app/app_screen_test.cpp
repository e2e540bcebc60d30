// What the login window, the main window's frames and every accounting window show: the named controls
// in their places, names whole, and no label anywhere that shows a control's name in place of its text.
#include <gtest/gtest.h>

#include "app/login_window.h"
#include "app/main_window.h"
#include "common/window.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/record_types.h"
#include "support/app_fixture.h"
#include "support/screen_checks.h"
#include "support/window_driver.h"

namespace {

const QString Name16(16, QChar(0x9F8D));

using AppScreenTest = AppTest;

TEST_F(AppScreenTest, TheLoginWindowShowsTheWholeUnitName) {
  startWithMonth("2008.05");
  updateRecord<AccountingPeriodRecord>(LBFS_FILE, 1, [](AccountingPeriodRecord& r) { r.NameText = Name16; });
  newRun();
  LoginWindow& w = vorn1();
  EXPECT_EQ(w.bq1->text(), Name16);
  screen::expectPlaces(&w, {{"bq1", 600, 360, 5400, 420}, {"mm1", 1200, 1560, 4200, 900}, {"mm2", 240, 300, 1400, 300},
                            {"mm3", 1700, 260, 2100, 360}, {"sh1", 1500, 2900, 1400, 420}, {"Sh2", 3700, 2900, 1400, 420},
                            {"an1", 0, 0, 1400, 420}, {"an2", 0, 0, 1400, 420}});
  screen::expectReadable(&w, "vorn1");
}

// Each frame of the main window, with its longest texts.
TEST_F(AppScreenTest, TheMainWindowsFramesShowTheirTextsWholeInTheirPlaces) {
  startWithMonth("2008.05");
  MainWindow& w = vorn2();
  const struct Frame {
    const char* command;
    QWidget* frame;
    std::vector<screen::Place> places;
  } frames[] = {
      {"cd151", w.bq1, {{"bq1", 2400, 2400, 7200, 900}, {"bq2", 240, 300, 1400, 300}, {"bq3", 1700, 260, 5200, 360}}},
      {"CD153", w.Fm1, {{"Fm1", 3000, 1800, 5400, 2400}, {"Ll1", 240, 180, 4800, 360}, {"bb1", 240, 840, 1500, 300},
                        {"ww1", 1800, 800, 2400, 360}, {"an3", 1000, 1600, 1300, 450}, {"an1", 3000, 1600, 1300, 450}}},
      {"cd156", w.fm3, {{"fm3", 2400, 1200, 7200, 4200}, {"li11", 4100, 540, 1200, 360}, {"li12", 4100, 1020, 1200, 360},
                        {"li13", 4100, 1500, 1200, 360}, {"li14", 4100, 1980, 1200, 360}, {"Li3", 4100, 2460, 1200, 360},
                        {"an4", 1800, 3700, 1300, 450}, {"an5", 3900, 3700, 1300, 450}}},
      {"cd46", w.fm2, {{"fm2", 8400, 600, 3000, 5400}, {"La2", 200, 120, 2600, 300}, {"La3", 200, 480, 2600, 300},
                       {"Li2", 200, 840, 2600, 3800}, {"an2", 800, 4800, 1300, 450}}},
  };
  for (const Frame& f : frames) {
    SCOPED_TRACE(f.command);
    drive::trigger(&w, QString::fromLatin1(f.command));
    ASSERT_TRUE(f.frame->isVisible());
    screen::expectPlaces(&w, f.places);
    if (f.frame == w.bq1) screen::expectFits(&w, {{"bq3", Name16}});
    screen::expectReadable(f.frame, QStringLiteral("vorn2-%1").arg(f.command));
    f.frame->hide();
  }
}

// Every window and mode of the accounting system, opened from the menus: no label shows a control's
// name ("bb2", "wf7") where its text belongs.
TEST_F(AppScreenTest, NoAccountingWindowShowsAControlsNameInPlaceOfItsText) {
  startWithMonth("2008.05");
  VoucherLineRecord line;
  line.VoucherDay = 1;
  line.VoucherMonth = 5;
  line.VoucherNumber = 1;
  line.AccountCode = "101";
  line.Debit = 1;
  writeRecord(PZ_FILE, 1, line);
  G().VoucherLineCount = 2;
  MainWindow& main = vorn2();
  screen::expectNoNameTexts(&vorn1());
  screen::expectNoNameTexts(&main);
  for (const char* command : {"cd11", "cd13", "cd17", "cd141", "cd142", "cd143", "cd21", "cd16", "cd261", "cd262", "cd155",
                              "cd35", "CD22", "cd42", "cd44", "cd45", "cd412", "cd414", "CD32", "cd33", "cd31", "cd411",
                              "cd413", "cd361", "cd363", "cd151", "CD153", "cd156", "cd46"}) {
    SCOPED_TRACE(command);
    if (visibleWindow() != &main) showOnly(main);
    drive::trigger(&main, QString::fromLatin1(command));
    if (main.Fm1->isVisible() && visibleWindow() == &main) drive::enter(main.ww1);  // the close password is blank
    Window* shown = visibleWindow();
    ASSERT_NE(shown, nullptr);
    screen::expectNoNameTexts(shown);
    for (QWidget* frame : {main.Fm1, main.bq1, main.fm3, main.fm2}) frame->hide();
  }
}

}  // namespace
