#pragma once
// A May 2008 system set up through the menus with the inventory unlocked, and helpers that read the
// inventory files and lay down small catalogues, documents and lists.
#include <QListWidget>
#include <QStringList>

#include "app/main_window.h"
#include "inventory/inventory_window.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/record_types.h"
#include "support/app_fixture.h"
#include "support/window_driver.h"

class InventoryTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    startWithMonth("2008.05");
    G().InventoryAdminUnlocked = -1;
  }

  // Runs the menu command; the inventory window is expected to show.
  InventoryWindow& open(const char* command) {
    drive::trigger(&vorn2(), QString::fromLatin1(command));
    EXPECT_EQ(visibleWindow(), &vorn14()) << command;
    return vorn14();
  }

  static StockPeriodRecord lpfs(int k) { return readRecord<StockPeriodRecord>(LPFS_FILE, k); }
  static StockClassDeptRecord chb(int k) { return readRecord<StockClassDeptRecord>(CHB_FILE, k); }
  static StockItemRecord chm(int k) { return readRecord<StockItemRecord>(CHM_FILE, k); }
  static StockDocLineRecord chd(int k) { return readRecord<StockDocLineRecord>(CHD_FILE, k); }

  static QStringList rows(QListWidget* list) {
    QStringList l;
    for (int i = 0; i < list->count(); ++i) l << list->item(i)->text();
    return l;
  }
  static QStringList rows(LongListView* list) {
    QStringList l;
    for (int i = 0; i < list->count(); ++i) l << drive::rowText(list, i);
    return l;
  }
  // Types into a box and leaves it with Enter.
  static void enterText(QWidget* box, const QString& text) {
    drive::setText(box, text);
    drive::enter(box);
  }
};
