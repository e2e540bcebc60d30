#include "payroll/payroll_tables_window.h"

#include <QFont>
#include <QScrollBar>

#include "common/window.h"
#include "common/calendar.h"
#include "common/events.h"
#include "common/geometry.h"
#include "common/long_list.h"
#include "common/numbers.h"
#include "common/page_frame.h"
#include "common/print_confirmation.h"
#include "common/text_box.h"
#include "payroll/payroll_controls.h"
#include "payroll/payroll_tables_print.h"
#include "platform/print_device.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/payroll_period_record.h"

using namespace payroll;

Window& vorn10() { return windowInstance<PayrollTablesWindow>(); }

namespace {
// A stored name as its box shows it: trimmed, a never-written field empty.
QString shownName(QString text) {
  text.remove(QChar());
  return Trim(text);
}
}  // namespace

PayrollTablesWindow::PayrollTablesWindow() : Window(QStringLiteral("vorn10")) {
  setWindowTitle(QStringLiteral("工资管理"));
  setFixedSize(twipsToPixels(12000), twipsToPixels(8700));
  bq1 = label(this, "bq1", QString(), 0, 120, 12000, 480);
  QFont title = bq1->font();
  title.setPointSize(16);
  title.setBold(true);
  bq1->setFont(title);
  bq1->setAlignment(Qt::AlignCenter);
  bq2 = label(this, "bq2", QString(), 360, 720, 4200, 300);
  bq3 = label(this, "bq3", QString(), 5040, 720, 1200, 300);
  bq3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  wb1 = named(new TextBox(this), "wb1");
  placeTwips(wb1, 6240, 700, 480, 300);
  label(this, "Label1", QStringLiteral("日"), 6780, 720, 300, 300);
  label(this, "Label2", QStringLiteral("单位：元"), 10440, 720, 1200, 300);

  // The heading and the table in half-width columns; the heading follows the table's sideways scroll.
  // Half-width columns need a font whose Chinese characters are twice as wide as the rest: 宋体 is such a face.
  const QFont columns(QStringLiteral("宋体"), 9);
  auto* headingArea = named(new QWidget(this), "headingArea");
  placeTwips(headingArea, 360, 1080, 11280, 300);
  bq4 = label(headingArea, "bq4", QString(), 0, 0, 11280, 300);
  bq4->setFont(columns);
  Li1 = named(new LongListView(this), "Li1");
  Li1->setFont(columns);
  Li1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  placeTwips(Li1, 360, 1380, 11280, 5400);
  connect(Li1->horizontalScrollBar(), &QScrollBar::valueChanged, bq4, [this](int x) {
    bq4->move(-x, 0);
  });
  bq5 = named(new MessageLabel(this), "bq5");
  placeTwips(bq5, 360, 6840, 6000, 300);

  label(this, "Label3", QStringLiteral("单位负责人："), 360, 7320, 1200, 300);
  wb2 = named(new TextBox(this), "wb2");
  placeTwips(wb2, 1560, 7300, 1200, 300);
  label(this, "Label4", QStringLiteral("复核："), 3000, 7320, 660, 300);
  wb3 = named(new TextBox(this), "wb3");
  placeTwips(wb3, 3660, 7300, 1200, 300);
  label(this, "Label5", QStringLiteral("制表："), 5100, 7320, 660, 300);
  wb4 = named(new TextBox(this), "wb4");
  placeTwips(wb4, 5760, 7300, 1200, 300);
  dy1 = button(this, "dy1", QStringLiteral("打 印"), 8400, 7230);
  an1 = button(this, "an1", QStringLiteral("退 出"), 9960, 7230);

  for (QLineEdit* name : {wb2, wb3, wb4}) limitTyping(name, 3);  // a signature keeps three Chinese characters
  ev::onKeyDown(wb1, [this](int& k, int s) { wb1_KeyDown(k, s); });
  ev::onLostFocus(wb1, [this] { wb1_LostFocus(); });
  for (int record = 2; record <= 4; ++record) {
    ev::onKeyDown(signatureBox(record), [this](int& k, int) { signature_KeyDown(k); });
    ev::onLostFocus(signatureBox(record), [this, record] { signature_LostFocus(record); });
  }
  ev::onClick(dy1, [this] { dy1_Click(); });
  ev::onClick(an1, [this] { an1_Click(); });
}

QLineEdit* PayrollTablesWindow::signatureBox(int record) const { return record == 2 ? wb2 : record == 3 ? wb3 : wb4; }

void PayrollTablesWindow::Form_Activate() {
  Globals& g = G();
  const int level = g.CommandCode - 740;
  if (level < 1 || level > 3) return;
  Table = payrollTable(level);
  bq1->setText(Table.title);
  bq2->setText(g.UnitName);
  bq3->setText(PageFrame::monthText(g.PayrollYear, g.PayrollMonth));
  const int day = readRecord<PayrollPeriodRecord>(GXFS_FILE, g.PayrollPeriodIndex).PayrollTableDay;
  wb1->setText(day == 0 ? QString() : QString::number(day));
  limitTyping(wb1, Figures{2, 0}.from(0).upTo(lastDayOfMonth(g.PayrollYear, g.PayrollMonth)));  // a day, 0 for none
  for (int record = 2; record <= 4; ++record)
    signatureBox(record)->setText(shownName(readRecord<PayrollPeriodRecord>(GXFS_FILE, record).NameText));
  bq4->setText(headingLine(Table));
  bq4->adjustSize();
  bq4->resize(bq4->width() + 1, bq4->height());  // a clear pixel after the last heading
  bq4->move(0, 0);
  const int rows = int(Table.rows.size());
  const int figures = figureColumns(Table);
  Li1->fill(rows + 1, [this, rows, figures](int row) {
    return tableLine(row < rows ? Table.rows[size_t(row)] : Table.total, figures);
  });
  bq5->clearMessage();
  Li1->setFocus();
}

// ---- the table date ----

QString PayrollTablesWindow::dateText() const {
  const Globals& g = G();
  const int day = readRecord<PayrollPeriodRecord>(GXFS_FILE, g.PayrollPeriodIndex).PayrollTableDay;
  const QString month = PageFrame::monthText(g.PayrollYear, g.PayrollMonth);
  return day == 0 ? month : month + QString::number(day) + QStringLiteral("日");
}

void PayrollTablesWindow::storeDay() {
  Globals& g = G();
  const std::optional<int> typed = takeWhole(wb1);
  if (!typed) return;  // refused: the day stored stays
  const int day = *typed;
  PayrollPeriodRecord r = readRecord<PayrollPeriodRecord>(GXFS_FILE, g.PayrollPeriodIndex);
  if (day < 0 || day > lastDayOfMonth(g.PayrollYear, g.PayrollMonth)) {
    bq5->showMessage(QStringLiteral("   日期错误"));
    wb1->setText(r.PayrollTableDay == 0 ? QString() : QString::number(r.PayrollTableDay));
    return;
  }
  bq5->clearMessage();
  if (r.PayrollTableDay == day) return;
  r.PayrollTableDay = day;
  writeRecord(GXFS_FILE, g.PayrollPeriodIndex, r);
}

void PayrollTablesWindow::wb1_KeyDown(int& key, int) {
  if (key == ev::KeyReturn) storeDay();
}

void PayrollTablesWindow::wb1_LostFocus() {
  if (isVisible()) storeDay();
}

// ---- the signature names ----

void PayrollTablesWindow::signature_KeyDown(int& key) {
  if (key == ev::KeyReturn) dy1->setFocus();
}

void PayrollTablesWindow::signature_LostFocus(int record) {
  if (!isVisible()) return;
  PayrollPeriodRecord r = readRecord<PayrollPeriodRecord>(GXFS_FILE, record);
  const QString typed = signatureBox(record)->text();
  if (shownName(r.NameText) == Trim(typed)) return;  // unchanged: the stored bytes stay
  r.NameText = typed;
  writeRecord(GXFS_FILE, record, r);
}

// ---- printing and leaving ----

void PayrollTablesWindow::dy1_Click() {
  if (!PrintConfirmation(Table.title)) return;
  // Written to a file in place of a printer, the table is named with its level: the tables of two levels
  // may share a title.
  static const char* const levels[] = {"一级表", "二级表", "三级表"};
  const int level = G().CommandCode - 740;
  if (level >= 1 && level <= 3) setPrintJobName(Table.title + QStringLiteral("-") + QString::fromUtf8(levels[level - 1]));
  QStringList names;
  for (int record = 2; record <= 4; ++record)
    names << shownName(readRecord<PayrollPeriodRecord>(GXFS_FILE, record).NameText);
  const QString signatures = QStringLiteral("单位负责人：%1  复核：%2  制表：%3").arg(names[0], names[1], names[2]);
  printPayrollTable(Printer(), Table, G().UnitName, dateText(), signatures);
}

void PayrollTablesWindow::an1_Click() {
  hideWindow(*this);
  returnToMainWindow();
}

// The table is let go once the window is hidden: the next showing builds it from the month again.
void PayrollTablesWindow::releaseReadRecords() {
  Li1->clearRows();
  Table = {};
}
