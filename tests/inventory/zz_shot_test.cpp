#include <gtest/gtest.h>
#include <QPixmap>
#include "inventory/stock_codes.h"
#include "inventory_fixture.h"
#include "support/recorded_print.h"
TEST_F(InventoryTest, Shot) {
  for (int k = 1; k <= 20; ++k) {
    StockItemRecord r;
    r.StockCode = stock::storedCode(QString::number(1000 + k));
    r.StockName = QStringLiteral("六角螺栓%1").arg(k);
    r.StockSpec = QStringLiteral("M8×40");
    r.StockUnit = QStringLiteral("个");
    r.PlanPrice = k * 1.25;
    r.StockOrderLink = k;
    writeRecord(CHM_FILE, k, r);
  }
  G().StockItemCount = 21;
  InventoryWindow& w = open("cd62");
  drive::click(w.mb[3]);
  vorn14().grab().save("/tmp/cat.png");
  RecordingPrinterScope s;
  setPrintDeviceFactory([](const QString& n) { return std::unique_ptr<PrintDevice>(new QtPrintDevice(n)); });
  dialogs->expectAsk(QStringLiteral("确实要打印吗？"), Answer::Yes);
  drive::click(w.dy1);
  system("cp *.pdf /tmp/cat.pdf");
}
