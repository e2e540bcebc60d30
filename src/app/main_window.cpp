#include "app/main_window.h"

#include <QMenu>
#include <QMouseEvent>

#include "app/login_window.h"
#include "app/months.h"
#include "accounts/chart_window.h"
#include "common/app_setup.h"
#include "common/text_box.h"
#include "inventory/reports_window.h"
#include "assets/asset_window.h"
#include "inventory/inventory_window.h"
#include "ledgers/ledger_window.h"
#include "statements/balance_sheet_window.h"
#include "statements/income_statement_window.h"
#include "payroll/payroll_tables_window.h"
#include "payroll/payroll_window.h"
#include "statements/summary_window.h"
#include "vouchers/category_window.h"
#include "vouchers/voucher_list_window.h"
#include "vouchers/voucher_window.h"
#include "app/program.h"
#include "common/events.h"
#include "common/file_guard.h"
#include "common/geometry.h"
#include "platform/dialogs.h"
#include "store/globals.h"

namespace {

Globals& g() { return G(); }

}  // namespace

MainWindow::MainWindow() : Window(QStringLiteral("vorn2")) {
  setWindowTitle(QStringLiteral("事业单位财务管理系统"));
  resize(twipsToPixels(12000), twipsToPixels(8400));

  menuBar = new QMenuBar(this);
  menuBar->setObjectName("menuBar");
  menuBar->setNativeMenuBar(false);

  bq4 = new TextBox(this);
  bq4->setObjectName("bq4");
  bq4->setReadOnly(true);
  placeTwips(bq4, 2400, 6600, 7200, 375);
  bq4->hide();

  wz1 = new TextBox(this);
  wz1->setObjectName("wz1");
  wz1->setReadOnly(true);
  placeTwips(wz1, 3600, 3600, 4800, 375);
  QPalette p = wz1->palette();
  p.setColor(QPalette::Text, Qt::red);
  wz1->setPalette(p);
  wz1->hide();
  ev::onMouseDown(wz1, [this](int, int, int, int) { wz1->hide(); });

  // The windows that module windows reach by name.
  windows::registerNamed(QStringLiteral("vorn2"), [] () -> Window& { return vorn2(); });
  windows::registerNamed(QStringLiteral("vorn5"), [] () -> Window& { return vorn5(); });
  windows::registerNamed(QStringLiteral("vorn9"), [] () -> Window& { return vorn9(); });

  buildMenus();
  buildFrames();
  menuBar->setGeometry(0, 0, width(), menuBar->sizeHint().height());
}

void MainWindow::resizeEvent(QResizeEvent* e) {
  menuBar->setGeometry(0, 0, width(), menuBar->sizeHint().height());
  Window::resizeEvent(e);
}

void MainWindow::mousePressEvent(QMouseEvent* e) {
  // A click on the window background puts the notice and the message away.
  wz1->hide();
  bq4->hide();
  Window::mousePressEvent(e);
}

void MainWindow::Form_Load() {
  bool created = false;
  PickerRowCount = 0;
  SetupState = 99;  // until the period list is read: a damaged one leaves every command of the month shut
  SetupState = loadMainState(&created) ? 0 : 99;
  PayrollListCreated = created ? -2 : 0;
  bq4->hide();
}

QAction* MainWindow::addCommand(QMenu* menu, const QString& name, const Command& c) {
  QAction* a = menu ? menu->addAction(c.caption) : menuBar->addAction(c.caption);
  a->setObjectName(name);
  commands_[name] = c;
  connect(a, &QAction::triggered, this, [this, name] { runCommand(name); });
  return a;
}

void MainWindow::runCommand(const QString& name) {
  auto it = commands_.find(name);
  if (it == commands_.end()) return;
  const Command& c = it->second;
  if (name != QLatin1String("cd156")) {
    bq4->hide();
    wz1->hide();
  }
  if (c.guard && !c.guard()) return;
  if (c.code != 0) g().CommandCode = c.code;
  if (c.action) runGuarded(this, c.action);
}

void MainWindow::showFileMessage(const QString& text) {
  bq4->setText(text);
  bq4->show();
  bq4->raise();
}

void MainWindow::openModule(Window& target) {
  hideWindow(*this);
  openModuleWindow(target);
}

void MainWindow::showNotice(const QString& text) {
  wz1->setText(text);
  wz1->show();
}

void MainWindow::cd152_Click() {
  // The one-time set-up of the start month of all four systems.
  bq4->hide();
  wz1->hide();
  if (SetupState != 99) return;
  StartMonthText = inputBox(QStringLiteral("输入电子账务启用年月(****.**)"), QStringLiteral("事业单位财务管理系统"));
  // A cancelled or empty answer ends the command; any other answer it does not take is said.
  int year = 0, month = 0;
  if (!StartMonthText.trimmed().isEmpty() && !parseStartMonth(StartMonthText, &year, &month)) {
    showNotice(startMonthRefusal());
    return;
  }
  if (setUpStartMonth(StartMonthText)) {
    SetupState = 0;
    PayrollListCreated = -2;
  }
}

void MainWindow::cd80_Click() {
  bq4->clear();
  closeAndCleanUp();
  EndProgram();
}


void MainWindow::buildMenus() {
  // Guard words of the command table.
  auto setUp = [this] { return SetupState != 99; };
  auto noPre = [] { return g().PreprocessMode != -1; };
  auto latest = [] { return g().AccountingPastView != -1; };
  auto accounts = [] { return g().AccountCount > 1; };
  auto voucherLines = [] { return g().VoucherLineCount > 1; };
  auto earlier = [] { return g().PeriodIndex > 1; };
  // A system whose month in use could not be opened at start is shut: its administrator password is not taken,
  // so that none of its commands opens.
  auto assetMonth = [] { return g().FixedAssetPeriodIndex >= 1; };
  auto assets = [] { return g().FixedAssetAdminUnlocked == -1; };
  auto latestAsset = [] { return g().FixedAssetPastView != -1; };
  auto stockMonth = [] { return g().InventoryPeriodIndex >= 1; };
  auto inventory = [] { return g().InventoryAdminUnlocked == -1; };
  auto latestStock = [] { return g().InventoryPastView != -1; };
  auto catalogue = [] { return g().StockItemCount > 1; };
  auto payroll = [] { return g().PayrollAdminUnlocked == -1; };
  auto latestPay = [] { return g().PayrollPastView != -1; };
  auto payMonth = [] { return g().PayrollPeriodIndex >= 1; };
  using Guard = std::function<bool()>;
  auto all = [](std::initializer_list<Guard> gs) {
    std::vector<Guard> v(gs);
    return Guard([v] {
      for (const Guard& x : v)
        if (!x()) return false;
      return true;
    });
  };
  auto to = [this](auto target) { return [this, target] { openModule(target()); }; };
  auto frame = [this](const char* title, const char* prompt) {
    return [this, title, prompt] { showPasswordFrame(QString::fromUtf8(title), QString::fromUtf8(prompt)); };
  };
  auto picker = [this] { return [this] { showPeriodPicker(); }; };
  // Reports that wait for a pending run: the notice instead of the window, and CommandCode unchanged.
  auto noticeOr = [this](int code, const int* pending, const char* notice, auto target) {
    return [this, code, pending, notice, target] {
      if (*pending != 0) {
        showNotice(QString::fromUtf8(notice));
        return;
      }
      g().CommandCode = code;
      openModule(target());
    };
  };
  const char* stockNotice = " 未进行“数据处理”！";
  const char* payNotice = " 未进行“工资计算”！";
  const int* stockPending = &g().InventoryProcessingPending;
  const int* payPending = &g().PayrollCalcPending;

  auto menu = [this](QMenu* parent, const char* name, const char* caption) {
    QMenu* m = parent ? parent->addMenu(QString::fromUtf8(caption)) : menuBar->addMenu(QString::fromUtf8(caption));
    m->setObjectName(QString::fromUtf8(name));
    m->menuAction()->setObjectName(QString::fromUtf8(name));
    return m;
  };
  auto cmd = [this](QMenu* m, const char* name, const char* caption, int code, Guard guard,
                    std::function<void()> action) {
    addCommand(m, QString::fromUtf8(name), Command{QString::fromUtf8(caption), code, std::move(guard), std::move(action)});
  };

  // 初始设置
  QMenu* cd10 = menu(nullptr, "cd10", "初始设置");
  cmd(cd10, "cd152", "起用年月", 0, nullptr, [this] { cd152_Click(); });
  cmd(cd10, "cd151", "单位名称", 0, setUp, [this] { showUnitNameFrame(); });
  cmd(cd10, "cd155", "使用说明", 155, nullptr, to(&vorn6));
  cmd(cd10, "cd156", "历史记录保存与查阅年数", 156, setUp, [this] { showHistoryFrame(); });
  cmd(cd10, "CD153", "设置或修改入机密码", 153, setUp, frame("  设置或修改入机密码", "输入原密码"));

  // 会计账务管理
  QMenu* cd20 = menu(nullptr, "cd20", "会计账务管理");
  QMenu* cd23 = menu(cd20, "cd23", "账户设置与初始化");
  cmd(cd23, "cd11", "账户增删", 11, all({setUp, noPre, latest}), to(&vorn3));
  cmd(cd23, "cd13", "初始化余额与累计发生额", 13,
      all({setUp, noPre, accounts,
           [latest] { return (g().PeriodIndex == 1 && latest()) || g().PeriodIndex < g().CurrentMonth; }}),
      to(&vorn3));
  cmd(cd23, "cd17", "设置或取消日记账账户", 17, all({setUp, noPre, accounts}), to(&vorn3));
  cmd(cd23, "cd141", "设置或取消账户管理", 141, all({setUp, noPre, latest, accounts}), to(&vorn3));
  cmd(cd23, "cd142", "应收应付管理单位增删", 142, all({setUp, noPre, latest, accounts}), to(&vorn3));
  cmd(cd23, "cd143", "费用损益管理项目增删", 143, all({setUp, noPre, latest, accounts}), to(&vorn3));
  QMenu* cd26 = menu(cd20, "cd26", "会计账务设置");
  cmd(cd26, "cd261", "凭证类别设置", 261, all({setUp, noPre, latest, accounts}), to(&vorn6));
  cmd(cd26, "cd262", "常用摘要库增删", 262, all({setUp, accounts}), to(&vorn6));
  cmd(cd26, "cd263", "凭证预处理", 263, all({setUp, noPre, latest, accounts}), [this] {
    if (ask(QStringLiteral("上月余额尚未结转而要进行本月凭证处理时使用此方式"), QStringLiteral("要进行预处理吗？"),
            Buttons::YesNo, Answer::No) == Answer::Yes)
      openModule(vorn4());
  });
  cmd(cd26, "cd16", "结转至下月", 16, all({setUp, noPre, latest, accounts}), frame("  结账结转下月", "输入密码："));
  cmd(cd26, "cd12", "反结转至上月", 12, all({setUp, noPre, latest, earlier}), frame("  反结转至上月", "输入密码："));
  cmd(cd26, "cd154", "设置或修改审核结账密码", 154, setUp, frame(" 设置或修改账务管理密码", "输入原密码"));
  QMenu* cdd = menu(cd20, "CDD", "记账凭证处理");
  cmd(cdd, "cd21", "记账凭证增删或修改", 21, all({setUp, latest, accounts}), to(&vorn4));
  cmd(cdd, "CD22", "记账凭证审核", 22, all({setUp, latest, voucherLines}), frame("  记账凭证审核", "输入密码："));
  cmd(cdd, "cd35", "凭证浏览", 35, all({setUp, voucherLines}), to(&vorn8));
  QMenu* cd30 = menu(cd20, "cd30", "账表查询与打印");
  cmd(cd30, "cd31", "总分类账户对照表", 31, all({setUp, accounts}), to(&vorn9));
  cmd(cd30, "CD32", "明细分类账户对照表", 32, all({setUp, accounts}), to(&vorn5));
  cmd(cd30, "cd33", "三级分类账户对照表", 33, all({setUp, accounts}), to(&vorn5));
  cmd(cd30, "cd42", "总分类账", 42, all({setUp, accounts}), to(&vorn5));
  cmd(cd30, "cd44", "明细分类账", 44, all({setUp, accounts}), to(&vorn5));
  cmd(cd30, "cd45", "日记账", 45, all({setUp, accounts}), to(&vorn5));
  cmd(cd30, "cd361", "资产负债表", 361, all({setUp, noPre, accounts}), to(&vorn12));
  cmd(cd30, "cd363", "收入支出表", 363, all({setUp, noPre, accounts}), to(&vorn16));
  cmd(cd30, "cd46", "会计账务管理年月", 46, all({setUp, noPre}), picker());
  QMenu* cd41 = menu(cd20, "cd41", "账户管理查询与打印");
  cmd(cd41, "cd411", "应收应付管理单位汇总表", 411, all({setUp, accounts}), to(&vorn9));
  cmd(cd41, "cd412", "应收应付辅助账", 412, all({setUp, accounts}), to(&vorn5));
  cmd(cd41, "cd413", "费用损益管理汇总表", 413, all({setUp, accounts}), to(&vorn9));
  cmd(cd41, "cd414", "管理项目辅助账", 414, all({setUp, accounts}), to(&vorn5));
  cmd(cd41, "cd47", "会计账务管理年月", 47, all({setUp, noPre}), picker());

  // 固定资产管理
  QMenu* cd50 = menu(nullptr, "cd50", "固定资产管理");
  cmd(cd50, "cd513", "管理员密码", 513, all({setUp, assetMonth}), to(&vorn11));
  QMenu* cd51 = menu(cd50, "cd51", "管理设置");
  cmd(cd51, "cd511", "固定资产分类", 511, all({setUp, latestAsset, assets}), to(&vorn11));
  cmd(cd51, "cd512", "使用部门", 512, all({setUp, latestAsset, assets}), to(&vorn11));
  cmd(cd51, "cd515", "转下月", 515, all({setUp, latestAsset, assets}), to(&vorn11));
  cmd(cd51, "cd514", "设置或修改管理员密码", 514, all({setUp, assetMonth}), to(&vorn11));
  cmd(cd50, "cd52", "固定资产增加", 52, all({setUp, latestAsset, assets}), to(&vorn11));
  cmd(cd50, "cd53", "固定资产更改或删除", 53, all({setUp, assets}), to(&vorn11));
  QMenu* cd54 = menu(cd50, "cd54", "输出账表");
  cmd(cd54, "CD541", "折旧明细表", 541, all({setUp, assets}), to(&vorn11));
  cmd(cd54, "CD542", "按使用部门折旧表", 542, all({setUp, assets}), to(&vorn11));
  cmd(cd54, "cd543", "按类别折旧表", 543, all({setUp, assets}), to(&vorn11));
  cmd(cd54, "cd544", "已提足折旧明细表", 544, all({setUp, assets}), to(&vorn11));
  cmd(cd54, "cd551", "按使用部门固定资产台账", 551, all({setUp, assets}), to(&vorn11));
  cmd(cd54, "CD552", "按类别固定资产台账", 552, all({setUp, assets}), to(&vorn11));
  cmd(cd54, "cd553", "固定资产管理年月", 553, all({setUp, assets}), picker());

  // 进销存管理
  QMenu* cd60 = menu(nullptr, "cd60", "进销存管理");
  cmd(cd60, "cd614", "管理员密码", 614, all({setUp, stockMonth}), to(&vorn14));
  QMenu* cd61 = menu(cd60, "cd61", "管理设置");
  cmd(cd61, "cd611", "存货分类", 611, all({setUp, inventory, latestStock}), to(&vorn14));
  cmd(cd61, "CD612", "领用部门增删", 612, all({setUp, inventory, latestStock}), to(&vorn14));
  cmd(cd61, "cd613", "销售部门增删", 613, all({setUp, inventory, latestStock}), to(&vorn14));
  cmd(cd61, "cd616", "结转至下月", 616, all({setUp, inventory, latestStock, catalogue}), to(&vorn14));
  cmd(cd61, "cd615", "设置或修改管理员密码", 615, all({setUp, stockMonth}), to(&vorn14));
  cmd(cd60, "cd62", "存货目录增删或修改", 62, all({setUp, inventory, latestStock}), to(&vorn14));
  cmd(cd60, "cd631", "单据增删或修改", 631, all({setUp, inventory}), to(&vorn14));
  cmd(cd60, "cd632", "数据处理", 632, all({setUp, inventory, latestStock}), to(&vorn14));
  QMenu* cd64 = menu(cd60, "cd64", "查询与打印");
  const Guard stockReports = all({setUp, inventory});
  cmd(cd64, "cd641", "进销存明细表", 0, stockReports, noticeOr(641, stockPending, stockNotice, &vorn14));
  cmd(cd64, "cd642", "进销存分类汇总表", 0, stockReports, noticeOr(642, stockPending, stockNotice, &vorn15));
  cmd(cd64, "cd643", "本月销售汇总表", 0, stockReports, noticeOr(643, stockPending, stockNotice, &vorn15));
  cmd(cd64, "cd643a", "本年销售汇总表", 0, stockReports, noticeOr(693, stockPending, stockNotice, &vorn15));
  cmd(cd64, "cd647", "本月领用汇总表", 0, stockReports, noticeOr(647, stockPending, stockNotice, &vorn15));
  cmd(cd64, "cd647a", "本年领用汇总表", 0, stockReports, noticeOr(697, stockPending, stockNotice, &vorn15));
  cmd(cd64, "cd644", "入库明细表", 0, stockReports, noticeOr(644, stockPending, stockNotice, &vorn15));
  cmd(cd64, "cd645", "销售明细表", 0, stockReports, noticeOr(645, stockPending, stockNotice, &vorn15));
  cmd(cd64, "cd648", "领用明细表", 0, stockReports, noticeOr(648, stockPending, stockNotice, &vorn15));
  cmd(cd64, "cd646", "存货明细账", 0, stockReports, noticeOr(646, stockPending, stockNotice, &vorn15));
  cmd(cd64, "cd617", "进销存管理年月", 617, stockReports, picker());

  // 工资管理
  QMenu* cd70 = menu(nullptr, "cd70", "工资管理");
  cmd(cd70, "cd71", "管理员密码", 71, all({setUp, payMonth}), to(&vorn7));
  QMenu* cd72 = menu(cd70, "cd72", "工资管理设置");
  cmd(cd72, "cd721", "设置与修改表结构", 721, all({setUp, payroll, latestPay}), to(&vorn7));
  cmd(cd72, "cd722", "设置与修改表项目", 722, all({setUp, payroll, latestPay}), to(&vorn7));
  cmd(cd72, "cd733", "转下月", 0, all({setUp, payroll, latestPay}), noticeOr(733, payPending, payNotice, &vorn7));
  cmd(cd72, "cd735", "设置或修改管理员密码", 735, all({setUp, payMonth}), to(&vorn7));
  cmd(cd70, "cd731", "个人数据录入", 731, all({setUp, payroll, latestPay}), to(&vorn7));
  cmd(cd70, "cd732", "工资计算", 732, all({setUp, payroll, latestPay}), to(&vorn7));
  QMenu* cd74 = menu(cd70, "cd74", "工资表");
  const Guard payTables = all({setUp, payroll});
  cmd(cd74, "cd741", "一级表", 0, payTables, noticeOr(741, payPending, payNotice, &vorn10));
  cmd(cd74, "cd742", "二级表", 0, payTables, noticeOr(742, payPending, payNotice, &vorn10));
  cmd(cd74, "cd743", "三级表", 0, payTables, noticeOr(743, payPending, payNotice, &vorn10));
  cmd(cd74, "cd734", "工资管理年月", 734, payTables, picker());

  // 退出, on the menu bar itself.
  addCommand(nullptr, QStringLiteral("cd80"), Command{QStringLiteral("退出"), 0, nullptr, [this] { cd80_Click(); }});
}

MainWindow& vorn2() { return windowInstance<MainWindow>(); }

