#include "app/login_window.h"

#include "app/main_window.h"
#include "app/months.h"
#include "common/passwords.h"
#include "app/program.h"
#include "common/events.h"
#include "common/geometry.h"
#include "common/numbers.h"
#include "common/text_box.h"
#include "platform/file_system.h"
#include "platform/write_journal.h"
#include "platform/print_device.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/paths.h"
#include "store/record_types.h"

namespace {
void setFill(QFrame* shape, const QColor& c) {
  shape->setAutoFillBackground(true);
  QPalette p = shape->palette();
  p.setColor(QPalette::Window, c);
  shape->setPalette(p);
}
const QColor LightGrey(0xC0, 0xC0, 0xC0);
}  // namespace

LoginWindow::LoginWindow() : Window(QStringLiteral("vorn1")) {
  setWindowTitle(QStringLiteral("事业单位财务管理系统"));
  setFixedSize(twipsToPixels(6600), twipsToPixels(4400));

  bq1 = new QLabel(this);
  bq1->setObjectName("bq1");
  placeTwips(bq1, 600, 360, 5400, 420);
  QFont big(QStringLiteral("宋体"), 14, QFont::Bold);
  bq1->setFont(big);
  bq1->setAlignment(Qt::AlignCenter);

  auto* line = new QFrame(this);
  line->setFrameShape(QFrame::HLine);
  placeTwips(line, 600, 900, 5400, 30);

  mottoLabel = new QLabel(QStringLiteral("最简明实用的，就是最好的！"), this);
  placeTwips(mottoLabel, 600, 1020, 5400, 300);
  mottoLabel->setAlignment(Qt::AlignCenter);

  mm1 = new QFrame(this);
  mm1->setObjectName("mm1");
  mm1->setFrameShape(QFrame::Box);
  placeTwips(mm1, 1200, 1560, 4200, 900);
  mm2 = new QLabel(QStringLiteral("输入密码：　"), mm1);
  mm2->setObjectName("mm2");
  placeTwips(mm2, 240, 300, 1400, 300);
  mm3 = new TextBox(mm1);
  mm3->setObjectName("mm3");
  mm3->setEchoMode(QLineEdit::Password);
  limitTyping(mm3, 6);
  placeTwips(mm3, 1700, 260, 2100, 360);

  sh1 = new QFrame(this);
  sh1->setObjectName("sh1");
  placeTwips(sh1, 1500, 2900, 1400, 420);
  Sh2 = new QFrame(this);
  Sh2->setObjectName("Sh2");
  placeTwips(Sh2, 3700, 2900, 1400, 420);
  setFill(sh1, LightGrey);
  setFill(Sh2, LightGrey);
  an1 = new QLabel(QStringLiteral("  确 定"), sh1);
  an1->setObjectName("an1");
  an1->setGeometry(0, 0, sh1->width(), sh1->height());
  an2 = new QLabel(QStringLiteral("  退 出"), Sh2);
  an2->setObjectName("an2");
  an2->setGeometry(0, 0, Sh2->width(), Sh2->height());

  versionLabel = new QLabel(QStringLiteral("V8.12"), this);
  placeTwips(versionLabel, 5400, 3800, 900, 300);

  ev::onClick(an1, [this] { an1_Click(); });
  ev::onClick(an2, [this] { an2_Click(); });
  ev::onMouseDown(an1, [this](int, int, int, int) { setFill(sh1, Qt::white); });
  ev::onMouseUp(an1, [this](int, int, int, int) { setFill(sh1, LightGrey); });
  ev::onMouseDown(an2, [this](int, int, int, int) { setFill(Sh2, Qt::white); });
  ev::onMouseUp(an2, [this](int, int, int, int) { setFill(Sh2, LightGrey); });
  ev::onKeyDown(mm3, [this](int& key, int shift) { mm3_KeyDown(key, shift); });
}

void LoginWindow::Form_Load() {
  Globals& g = G();
  StartupTrace& trace = startupTrace();
  if (!FileSystemObject::FolderExists(dataFolder())) trace.createdFolder = FileSystemObject::CreateFolder(dataFolder());
  const QString lbfs = dataFilePath("lbfs");
  if (!FileSystemObject::FileExists(lbfs)) trace.createdLbfs = true;
  {
    // A list made here begins a folder without books, before the start looks at a journal left in it.
    const WriteJournal::Unjournaled beginning;
    files().open(LBFS_FILE, lbfs, reclen::LBFS);
  }
  auto r1 = readRecord<AccountingPeriodRecord>(LBFS_FILE, 1);
  g.CurrentMonth = r1.PeriodMonth;
  QString name = r1.NameText.left(16);
  if (qsizetype nul = name.indexOf(QChar(0)); nul >= 0) name.truncate(nul);
  g.UnitName = name;
  bq1->setText(g.UnitName);
  if (g.CurrentMonth == 0 && controlFileDamaged()) {
    // A folder whose period list is lost keeps what it holds: the main window says so, nothing is written.
    r1.Password = QStringLiteral("      ");
  } else if (g.CurrentMonth == 0) {
    // A folder without books yet: its list begins here, with nothing a journal could put back (a kill leaves a
    // list without a month, which the next start begins again). A journal left in it is the main window's start's
    // to put back or set aside.
    const WriteJournal::Unjournaled beginning;
    r1.Password = QStringLiteral("      ");
    writeRecord(LBFS_FILE, 1, r1);
    updateRecord<AccountingPeriodRecord>(LBFS_FILE, 2, [](AccountingPeriodRecord& r) { r.Password = QStringLiteral("      "); });
    r1 = readRecord<AccountingPeriodRecord>(LBFS_FILE, 1);
  }
  g.LoginPassword = r1.Password;
  files().close(LBFS_FILE);
}

void LoginWindow::checkAndHandOver() {
  if (!passwordAccepts(G().LoginPassword, PasswordEntry)) return;
  hideWindow(*this);
  showOnly(vorn2());
}

void LoginWindow::an1_Click() {
  PasswordEntry = passwordEntry(mm3->text());
  mm3->clear();
  mm3->setFocus();
  checkAndHandOver();
}

void LoginWindow::mm3_KeyDown(int& keyCode, int) {
  if (keyCode != ev::KeyReturn && !Trim(G().LoginPassword).isEmpty()) return;
  PasswordEntry = passwordEntry(mm3->text());
  mm3->clear();
  keyCode = 0;  // the key that opened (or was checked) is not typed into the emptied box
  checkAndHandOver();
}

void LoginWindow::an2_Click() {
  if (G().CurrentMonth == 0) {
    files().closeAll();
    deleteFolderWithoutBooks();
  }
  EndProgram();
}

LoginWindow& vorn1() { return windowInstance<LoginWindow>(); }
