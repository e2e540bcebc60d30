#include "inventory/inventory_window.h"

#include "common/window.h"
#include "common/geometry.h"
#include "inventory/costing_run.h"
#include "inventory/stock_month_close.h"
#include "inventory/window_parts.h"
#include "platform/dialogs.h"
#include "platform/file_error.h"
#include "store/files.h"
#include "store/globals.h"

using namespace window_parts;

InventoryWindow::InventoryWindow() : Window(QStringLiteral("vorn14")) {
  setWindowTitle(QStringLiteral("进销存管理"));
  setFixedSize(twipsToPixels(12045), twipsToPixels(6900));

  Fm1 = frame(this, "Fm1", 1080, 1320, 9600, 4500);
  bq1 = named(captionLabel(Fm1, QString(), 240, 120, 4000), "bq1");
  buildCatalogueScreen();
  fm3 = frame(this, "fm3", 0, 0, 12045, 6900);
  buildMovementScreen();
  fm5 = frame(this, "fm5", 120, 720, 10095, 5775);
  Fm6 = frame(this, "Fm6", 10320, 960, 1605, 5355);
  buildDocumentScreen();
  buildListScreen();
  buildPasswordScreen();

  xs1 = named(captionLabel(this, QString(), 3600, 3000, 3600, 400), "xs1");
  xs1->setAlignment(Qt::AlignCenter);
  xs1->hide();
}

void InventoryWindow::Form_Activate() {
  Globals& g = G();
  // Each screen's exit hides its frame; a frame left showing by an earlier command goes as well.
  for (QWidget* f : {Fm1, fm2, fm3, fm4, fm5, Fm6}) f->hide();
  xs1->hide();

  bq3->clear();
  bq10->clear();
  bq11->clear();
  bq12->clearMessage();
  bq4->setText(g.UnitName);
  bq1->setText(g.UnitName);
  ChangeMode = 0;

  switch (g.CommandCode) {
    case 611:
    case 612:
    case 613:
      showLists();
      break;
    case 614:
    case 615:
      showPasswordFrame();
      break;
    case 62:
      showCatalogue();
      break;
    case 631:
      showDocuments();
      break;
    case 641:
      showMovementTable();
      break;
    case 632:
      runCosting();
      return;
    case 616:
      runMonthClose();
      return;
    default:
      break;
  }
  files().read(LPFS_FILE, 1);
}

// A run that starts after a question (数据处理, 结转至下月): the progress shows in xs1 while it runs, and the
// window returns to the main window whatever the answer, also when a file could not be written.
void InventoryWindow::runAfterQuestion(const QString& question, const QString& title, Answer defaultAnswer,
                                       const QString& progress, const std::function<void()>& run) {
  files().read(LPFS_FILE, 1);
  if (ask(question, title, Buttons::YesNo, defaultAnswer) == Answer::Yes) {
    xs1->setText(progress);
    xs1->show();
    xs1->repaint();
    try {
      run();
    } catch (const FileError&) {
      xs1->hide();
      leave();
      throw;
    }
    xs1->hide();
  }
  leave();
}

void InventoryWindow::runCosting() {
  runAfterQuestion(QStringLiteral("要处理吗？ (各项数据录入或修改后,须经数据处理才能取得正确结果)"), QStringLiteral("数据处理"),
                   Answer::Yes, QStringLiteral("数据处理进行中···"), stock::costingRun);
}

void InventoryWindow::runMonthClose() {
  runAfterQuestion(QStringLiteral("确实要结转吗？"), QStringLiteral("本月工作结止，账户余额结转并进入下月。"), Answer::No,
                   QStringLiteral("月度结转进行中···"), stock::closeInventoryMonth);
}

void InventoryWindow::leave() {
  hideWindow(*this);
  returnToMainWindow();
}

// The catalogue, the document list and the movement table's order are read again by the screen that shows them.
void InventoryWindow::releaseReadRecords() {
  CatalogueTable.clear();
  DocumentList = std::vector<stock::DocListEntry>();
  DocumentItems.clear();
  ItemOrderTable = std::vector<int>();
}

InventoryWindow& vorn14() { return windowInstance<InventoryWindow>(); }
