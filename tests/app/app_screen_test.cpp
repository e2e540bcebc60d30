// What the login window, the main window's frames and every window of the four systems show: the named
// controls in their places, names whole, no label anywhere that shows a control's name in place of its
// text, every box with the widest value of its field whole from its start, and every box taking typed no more
// than its field keeps and it shows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPrinterInfo>
#include <QSet>
#include <algorithm>
#include <functional>

#include "app/login_window.h"
#include "app/main_window.h"
#include "assets/asset_window.h"
#include "common/message_label.h"
#include "common/window.h"
#include "platform/dialogs.h"
#include "ledgers/ledger_window.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/record_types.h"
#include "support/app_fixture.h"
#include "support/recorded_print.h"
#include "support/screen_checks.h"
#include "support/window_driver.h"
#include "vouchers/category_window.h"
#include "vouchers/voucher_list_window.h"

namespace {

const QString Name16(16, QChar(0x9F8D));

class AppScreenTest : public AppTest {
 protected:
  // Opens every window and mode of the four systems from the menus, each with what a command leads to (a ledger
  // page, a voucher viewed), and hands it to `check` with its command.
  void openEveryWindowAndMode(const std::function<void(const char* command, Window* shown)>& check) {
    startWithMonth("2008.05");
    VoucherLineRecord line;
    line.VoucherDay = 1;
    line.VoucherMonth = 5;
    line.VoucherNumber = 1;
    line.AccountCode = "101";
    line.Debit = 1;
    line.VoucherCategory = line.Summary = QString();
    writeRecord(PZ_FILE, 1, line);
    G().VoucherLineCount = 2;
    G().FixedAssetAdminUnlocked = G().InventoryAdminUnlocked = G().PayrollAdminUnlocked = -1;
    MainWindow& main = vorn2();
    const std::vector<std::pair<const char*, std::function<void()>>> commands = {
        {"cd11", {}}, {"cd13", {}}, {"cd17", {}}, {"cd141", {}}, {"cd142", {}}, {"cd143", {}}, {"cd21", {}},
        {"cd16", {}}, {"cd261", {}}, {"cd262", {}}, {"cd155", {}}, {"cd35", [] { drive::click(vorn8().wb[1]); }},
        {"CD22", {}}, {"cd31", {}}, {"CD32", {}}, {"cd33", {}}, {"cd42", {}},
        {"cd44", [] { drive::pickRow(vorn5().bk, 0); }}, {"cd45", {}}, {"cd411", {}}, {"cd412", {}}, {"cd413", {}},
        {"cd414", {}}, {"cd361", {}}, {"cd363", {}}, {"cd151", {}}, {"CD153", {}}, {"cd156", {}}, {"cd46", {}},
        {"cd513", {}}, {"cd511", {}}, {"cd512", {}}, {"cd514", {}}, {"cd52", {}}, {"cd53", {}}, {"CD541", {}},
        {"cd551", {}}, {"cd614", {}}, {"cd611", {}}, {"CD612", {}}, {"cd613", {}}, {"cd615", {}}, {"cd62", {}},
        {"cd631", {}}, {"cd641", {}}, {"cd642", {}}, {"cd644", {}}, {"cd646", {}}, {"cd71", {}}, {"cd721", {}},
        {"cd722", {}}, {"cd735", {}}, {"cd731", {}}, {"cd741", {}}};
    for (const auto& [command, openMode] : commands) {
      SCOPED_TRACE(command);
      if (visibleWindow() != &main) showOnly(main);
      // A password screen left without its password locks its system again; every command here is the administrator's.
      G().FixedAssetAdminUnlocked = G().InventoryAdminUnlocked = G().PayrollAdminUnlocked = -1;
      drive::trigger(&main, QString::fromLatin1(command));
      if (main.Fm1->isVisible() && visibleWindow() == &main) drive::enter(main.ww1);  // the close password is blank
      if (openMode) openMode();
      Window* shown = visibleWindow();
      ASSERT_NE(shown, nullptr);
      check(command, shown);
      for (QWidget* frame : {main.Fm1, main.bq1, main.fm3, main.fm2}) frame->hide();
    }
  }
};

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
    screen::expectTextsUncovered(&w);
    f.frame->hide();
  }
}

// Every box of every window, by window: the widest value its field holds (a stored text of its full width, the
// largest figure) and, where a user types less than that or another text, the longest text the box takes; a row
// for one command only where the window's modes differ. An array is named as screen::elementsOf names it.
struct WidestBox {
  const char* window;
  const char* box;
  QString value;
  QString typed = {};
  const char* command = nullptr;
  screen::Limit limit = screen::Limit::Characters;
};
// A box for a figure: it refuses a figure wider than it takes whole.
WidestBox figure(const char* window, const char* box, QString value, QString typed = {}) {
  return {window, box, std::move(value), std::move(typed), nullptr, screen::Limit::Figures};
}
QString wide(int characters) { return QString(characters, QChar(0x9F8D)); }
// Figures: an amount and a balance of the books, an amount of the payroll, a quantity or weight kept as typed; the stock's
// quantity and price as typed in the characters its lists print, an asset's quantity in the 9 its register prints.
const QString Book = QStringLiteral("-999999999.99"), Balance = QStringLiteral("-99999999999.99");
const QString Amount = QStringLiteral("-99999999.99"), Grouped = QStringLiteral("-99,999,999.99");
const QString AsTyped = QStringLiteral("-99999999.9999999");
const QString StockQuantity = QStringLiteral("99999999.999"), StockPrice = QStringLiteral("99999999.99");
const QString Formula = QStringLiteral("+101+102+103+104+105+106+107+108+109+110+111+112+113+114+115");  // 60 bytes
const WidestBox WidestBoxes[] = {
    {"vorn2", "bq3", wide(16)},         {"vorn2", "ww1", "123456"},          figure("vorn2", "li1#", "32767"),
    figure("vorn2", "Li3", "32767"),
    {"vorn3", "wb2", "5040101", "12345678"}, {"vorn3", "wb1", wide(11)},     figure("vorn3", "wb3", Balance.mid(1)),
    figure("vorn3", "wb4", Balance.mid(1)),             figure("vorn3", "wb5", Balance),              figure("vorn3", "wb6", Balance),
    {"vorn3", "we1", "D001"},           {"vorn3", "we2", wide(16), {}, "cd142"}, {"vorn3", "we2", wide(8), {}, "cd143"},
    figure("vorn3", "we3", Balance),           {"vorn3", "we4", wide(15), {}, "cd142"}, {"vorn3", "we4", "5040101", {}, "cd143"},
    {"vorn3", "we5", wide(14), {}, "cd142"}, {"vorn3", "we5", wide(11), {}, "cd143"}, {"vorn3", "we6", "622202123456789012"},
    figure("vorn4", "bq3", "12", "5"),             figure("vorn4", "wb1", "31"),              {"vorn4", "wb2", wide(3)},
    figure("vorn4", "wb3", "9999"),           {"vorn4", "wd4#", wide(14)},         {"vorn4", "wb5#", "1010101", "12345678"},
    figure("vorn4", "wb6", Book),             figure("vorn4", "wb7", Book),            {"vorn4", "wb40", wide(4)},
    {"vorn4", "wb41", wide(4)},         {"vorn4", "wb42", wide(4)},          {"vorn4", "wb44", wide(4)},
    figure("vorn4", "wb43", "999"),           {"vorn4", "yz2", QStringLiteral("月初借方金额与月初贷方金额不平衡！  请更正后结转。")},
    {"vorn5", "wb10", wide(16)},
    {"vorn6", "bk4", wide(3), {}, "cd261"}, {"vorn6", "bk4", wide(14), {}, "cd262"},
    {"vorn8", "wb#", "9999"},           {"vorn8", "ww1", "31"},              {"vorn8", "ww2", wide(3)},
    {"vorn8", "ww3", "9999"},           {"vorn8", "ww4", wide(14)},          {"vorn8", "ww5", "1010101"},
    {"vorn8", "ww6", Grouped},          {"vorn8", "ww7", Grouped},           {"vorn8", "ww40", wide(4)},
    {"vorn8", "ww41", wide(4)},         {"vorn8", "ww42", wide(4)},          {"vorn8", "ww43", "999"},
    // The balance sheet's cells: a right code keeps 5 characters after its blanks, names and formulas as many as
    // they show; the signatures' notes as many as their boxes show.
    {"vorn12", "wb1", "5040101", "12345678"}, {"vorn12", "wb2", wide(14), wide(11)}, figure("vorn12", "wb3", QStringLiteral("9,999,999,999.99"), "9999999999.99"),
    {"vorn12", "wb4", Formula, Formula.left(21)}, {"vorn12", "wb5", "50401"},   {"vorn12", "wb6", wide(14), wide(12)},
    figure("vorn12", "wb7", QStringLiteral("9,999,999,999.99"), "9999999999.99"), {"vorn12", "wb8", Formula, Formula.left(21)}, {"vorn12", "wb1#", wide(15), wide(5)},
    {"vorn16", "wb1", wide(12)},        {"vorn16", "wb2", Formula.left(33), Formula.left(20)}, {"vorn16", "wb4", wide(12)},
    {"vorn16", "wb5", Formula.left(33), Formula.left(20)}, {"vorn16", "wb7", wide(12)},
    {"vorn16", "wb8", Formula.left(33), Formula.left(20)}, {"vorn16", "wb1#", wide(15), wide(5)},
    {"vorn11", "wb29", "123456"},       figure("vorn11", "Te1", "99"),            {"vorn11", "Te2", wide(8)},
    {"vorn11", "Tx1", "ABCDEFGHIJKL"},  {"vorn11", "Tx2", wide(10)},         {"vorn11", "Tx4", wide(10)},
    {"vorn11", "Tx5", wide(10)},        {"vorn11", "Tx6", wide(3)},          figure("vorn11", "Tx7", AsTyped, "-99999999"),
    {"vorn11", "Tx8", "2008-12-31"},    {"vorn11", "Tx9", "2008-12-31"},     figure("vorn11", "Tx10", "-999999999999.99"),
    {"vorn11", "Tx11", QStringLiteral("双倍余额递减法")}, figure("vorn11", "Tx12", "180"), figure("vorn11", "Tx13", "0.99999999999999"),
    {"vorn11", "Tx14", wide(10)},       {"vorn11", "Tx15", QStringLiteral("未使用不需用不提折旧")}, {"vorn11", "Tx16", wide(25)},
    {"vorn14", "wb29", "123456"},       {"vorn14", "Te1", "300", {}, "cd611", screen::Limit::Figures},
    {"vorn14", "Te1", "100", {}, "CD612", screen::Limit::Figures}, {"vorn14", "Te1", "100", {}, "cd613", screen::Limit::Figures},            {"vorn14", "Te2", wide(7)},
    {"vorn14", "Te3", "12345678"},      {"vorn14", "Te4", "12345678"},       {"vorn14", "Tx1", "12345678"},
    {"vorn14", "Tx2", wide(9)},         {"vorn14", "Tx3", QStringLiteral("A4-80g-500张/包"), "A4-80g-500mm"},
    {"vorn14", "Tx4", wide(2)},         figure("vorn14", "Tx5", StockPrice),    {"vorn14", "wh1", QStringLiteral("初始化入库单")},
    figure("vorn14", "wh10", "12", "5"),           figure("vorn14", "wh3", "31"),             {"vorn14", "wh4", "ABC123"},
    {"vorn14", "wh5", wide(4)},         {"vorn14", "wh6", wide(8)},          {"vorn14", "wh7", wide(8)},
    {"vorn14", "wa2#", "12345678"},     figure("vorn14", "wa6", StockQuantity),          figure("vorn14", "wa7", StockPrice),
    figure("vorn14", "wa9", Book),          figure("vorn14", "wa2", Book),
    // The payroll grids' cells take the payroll's figures, a weight as typed; a deduction's cell, which is never
    // read, what it shows.
    {"vorn7", "wb29", "123456"},        {"vorn7", "wb2", "010101"},          {"vorn7", "wb1", wide(8)},
    {"vorn7", "da#", wide(4)},          figure("vorn7", "db#", Amount),            figure("vorn7", "dc#", AsTyped),
    figure("vorn7", "dd#", "3"),       {"vorn7", "ka#", wide(4)},           {"vorn7", "kb#", "-99999.99"},
    {"vorn7", "kc#", QStringLiteral("税前所得")}, {"vorn7", "kd#", QStringLiteral("个人承担")}, figure("vorn7", "ke1", "0.3"), figure("vorn7", "ke2", "0.4"), figure("vorn7", "ke#", "0.45"),
    figure("vorn7", "kf#", "99999999"),      figure("vorn7", "df2", "32767", "9999"),             {"vorn7", "df3", "11010819800101123X"},
    {"vorn7", "df4", wide(16)},         {"vorn7", "df5", "010-12345678"},    figure("vorn7", "wk1", Amount),
    figure("vorn10", "wb1", "31"),            {"vorn10", "wb2", wide(3)},          {"vorn10", "wb3", wide(3)},
    {"vorn10", "wb4", wide(3)},
};

// The row of `box` in the window the command shows; a failure when there is none.
const WidestBox* rowOf(QWidget* window, const char* command, QLineEdit* box) {
  for (const WidestBox& row : WidestBoxes) {
    if (window->objectName() != QLatin1String(row.window) || (row.command && qstrcmp(row.command, command) != 0)) continue;
    const std::vector<QWidget*> elements = screen::elementsOf(window, QString::fromLatin1(row.box));
    if (std::find(elements.begin(), elements.end(), box) != elements.end()) return &row;
  }
  ADD_FAILURE() << window->objectName().toStdString() << ": no widest value for " << box->objectName().toStdString();
  return nullptr;
}

// Every window and mode: no label shows a control's name ("bb2", "wf7") where its text belongs, and with the
// widest value of its field in every box, as the window sets a stored text or figure, each label and box shows
// its text whole from its first character at the readable size at least, no other control drawn over it.
TEST_F(AppScreenTest, EveryWindowAndModeShowsItsWidestTextsWholeFromTheirStart) {
  screen::expectNoNameTexts(&vorn1());
  screen::expectNoNameTexts(&vorn2());
  openEveryWindowAndMode([](const char* command, Window* shown) {
    screen::expectNoNameTexts(shown);
    for (QLineEdit* box : shown->findChildren<QLineEdit*>())
      if (box->isVisibleTo(shown))
        if (const WidestBox* row = rowOf(shown, command, box)) box->setText(row->value);
    screen::savePicture(shown, QStringLiteral("widest-%1").arg(QLatin1String(command)));
    screen::expectTextsFit(shown);
    screen::expectTextsUncovered(shown);
  });
}

// Every window says whole the longest line about the books' files (the books waiting for the next start, named
// by the longest month file's name): on its message line where that holds it, else in a box.
TEST_F(AppScreenTest, EveryWindowSaysTheLongestLineAboutTheFilesWhole) {
  const QString longest = QStringLiteral("文件不能写入：GZCB2008.12，中断的修改未能撤回，下次启动时撤回；账簿暂不能修改。");
  openEveryWindowAndMode([this, &longest](const char* command, Window* shown) {
    QStringList boxed;
    {
      SaidInBoxes boxes;
      shown->showFileMessage(longest);
      boxed = boxes.said;
    }
    if (!boxed.isEmpty()) {
      EXPECT_EQ(boxed, QStringList{longest}) << command;
      return;
    }
    screen::savePicture(shown, QStringLiteral("file-line-%1").arg(QLatin1String(command)));
    screen::expectTextsFit(shown);
  });
}

// Every box a user types into, in every window and mode, takes key by key the longest text its field keeps (a text
// no more than the box shows whole at the readable size, a figure of as many figures as its field keeps, scrolled
// into sight in a cell too narrow for it), and refuses one character more, and a figure one figure more.
TEST_F(AppScreenTest, EveryBoxTakesWhatItsFieldKeepsAndRefusesOneCharacterMore) {
  openEveryWindowAndMode([](const char* command, Window* shown) {
    for (QLineEdit* box : shown->findChildren<QLineEdit*>()) {
      if (!box->isVisibleTo(shown) || box->isReadOnly() || !box->isEnabled() || box->focusPolicy() == Qt::NoFocus) continue;
      const WidestBox* row = rowOf(shown, command, box);
      if (!row) continue;
      const QString longest = row->typed.isEmpty() ? row->value : row->typed;
      drive::focus(box);
      if (QApplication::focusWidget() != box) continue;  // it hands the focus on: to its pick list, to the entry's step
      screen::expectTakes(box, longest, row->limit);
    }
  });
}

// The notice "未安装打印机，已打印到文件：…" tells of the command that printed: once the window serves the
// next command, or turns to another department, it is gone.
TEST_F(AppScreenTest, APrintoutsNoticeIsGoneOnceTheWindowServesTheNext) {
  if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a default printer exists; nothing is sent to it";
  startWithMonth("2008.05");
  for (int k = 1; k <= 2; ++k)
    updateRecord<AssetCardRecord>(GZC_FILE, k, [k](AssetCardRecord& r) {
      r.DepartmentListNo = k;
      r.DepartmentListName = QStringLiteral("部%1").arg(k);
    });
  Globals& g = G();
  g.AssetRecordCount = g.AssetDepartmentCount = 3;
  updateRecord<AssetPeriodRecord>(GZFY_FILE, g.FixedAssetPeriodIndex, [](AssetPeriodRecord& r) {
    r.AssetRecordCount = r.AssetDepartmentCount = 3;
  });
  g.FixedAssetAdminUnlocked = -1;
  useRealPrinter();
  MainWindow& main = vorn2();
  auto run = [&main](const char* command) { drive::trigger(&main, QString::fromLatin1(command)); };
  auto noticeShown = [](QWidget* w) {
    for (const QLabel* l : w->findChildren<QLabel*>())
      if (l->isVisibleTo(w) && l->text().startsWith(QStringLiteral("未安装打印机，已打印到文件："))) return true;
    return false;
  };
  const struct {
    const char* what;
    std::function<Window&()> window;
    std::function<void()> print, next;
  } cases[] = {
      {"the help, then the categories", []() -> Window& { return vorn6(); },
       [&] {
         run("cd155");
         dialogs->expectAsk(QStringLiteral("确实要打印吗？"), Answer::Yes);
         drive::click(vorn6().an2);
       },
       [&] {
         drive::click(vorn6().an1);
         run("cd261");
       }},
      {"all detail ledgers, then the journals' chooser", []() -> Window& { return vorn5(); },
       [&] {
         run("cd44");
         dialogs->expectAsk(QStringLiteral("确实要全部打印吗？"), Answer::Yes);
         drive::click(vorn5().dy2);
       },
       [&] {
         drive::click(vorn5().an3);
         run("cd45");
       }},
      {"one department's register, then another's", []() -> Window& { return vorn11(); },
       [&] {
         run("cd551");
         drive::pickRow(vorn11().Li1, 0);
         dialogs->expectAsk(QStringLiteral("确实要打印吗？"), Answer::Yes);
         drive::click(vorn11().dy1);
       },
       [&] { drive::pickRow(vorn11().Li1, 1); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.print();
    dialogs->verifyDone();
    ASSERT_EQ(visibleWindow(), &c.window());
    EXPECT_TRUE(noticeShown(&c.window()));
    c.next();
    ASSERT_EQ(visibleWindow(), &c.window());
    EXPECT_FALSE(noticeShown(&c.window()));
    showOnly(main);
  }
}

}  // namespace
