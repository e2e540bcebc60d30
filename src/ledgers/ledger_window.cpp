#include "ledgers/ledger_window.h"

#include <QFont>
#include <QPalette>

#include "common/controls.h"
#include "common/events.h"
#include "common/geometry.h"
#include "common/long_list.h"
#include "common/placed_controls.h"
#include "common/text_box.h"

namespace {

void setColours(QWidget* w, const QColor& text, const QColor& background) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, text);
  p.setColor(QPalette::Window, background);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

const QColor Grey(224, 224, 224);
const QColor Teal(0, 64, 64);

// Columns of the grid: left and width in twips. The account column takes from the summary the room of a name of 11
// characters at the narrowest type.
struct Column {
  int left, width;
};
constexpr Column Year{0, 495}, Month{480, 375}, Day{840, 375}, Category{1200, 615}, Number{1800, 735},
    Summary{2520, 2430}, Account{4935, 1560}, Debit{6480, 1575}, Credit{8040, 1575}, Balance{9600, 1695};
constexpr int HeadingTop = 480, HeadingHeight = 495;
constexpr int OpeningTop = 960, CellHeight = 255;
constexpr int RowTop = 1200, RowStep = 240;
constexpr int TotalsTop = 5760;
constexpr int BalanceIndent = 2;  // pixels

}  // namespace

LedgerWindow::LedgerWindow() : Window(QStringLiteral("vorn5")) {
  setWindowTitle(QStringLiteral("会计账务管理"));
  setFixedSize(twipsToPixels(11895), twipsToPixels(8535));
  setFont(songti(9));
  setColours(this, Teal, Grey);
  buildChooser();
  buildPage();
  Fm1->hide();
}

void LedgerWindow::buildChooser() {
  fm2 = named(new QFrame(this), QStringLiteral("fm2"));
  placeTwips(fm2, 2160, 600, 9495, 7335);
  bq = label(fm2, QStringLiteral("bq"), QString(), 4920, 600, 3855, 255);
  bq->setFont(songti(9, true));
  setColours(bq, QColor(192, 0, 192), Grey);
  bk = named(new LongListView(fm2), QStringLiteral("bk"));
  placeTwips(bk, 4920, 840, 4335, 5310);
  bk->setFont(songti(10.5));
  bk->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);  // its rows are shortened to its width
  bk->setToolTip(QStringLiteral("双击确认"));
  QPalette lp = bk->palette();
  lp.setColor(QPalette::Base, QColor(192, 192, 255));
  bk->setPalette(lp);
  ev::onClick(bk, [this] { bk_Click(); });
  an3 = named(new QPushButton(QStringLiteral("退   出"), fm2), QStringLiteral("an3"));
  placeTwips(an3, 4920, 6120, 4335, 375);
  an3->setFont(songti(10.5));
  ev::onClick(an3, [this] { an3_Click(); });
  dy2 = named(new QPushButton(QStringLiteral("打印全部"), fm2), QStringLiteral("dy2"));
  placeTwips(dy2, 4920, 6480, 4335, 375);
  dy2->hide();
  ev::onClick(dy2, [this] { dy2_Click(); });
  bq37 = label(fm2, QStringLiteral("bq37"), QStringLiteral("总分类账从选择的管理年月开始，至本年12月或当前月结止。 "), 360,
               1320, 3855, 735);
  bq37->setFont(songti(12, true));
  bq37->setWordWrap(true);
  bq37->hide();
}

void LedgerWindow::buildPage() {
  Fm1 = named(new QFrame(this), QStringLiteral("Fm1"));
  placeTwips(Fm1, 120, 0, 11655, 8415);
  wb10 = named(new TextBox(Fm1), QStringLiteral("wb10"));
  wb10->setReadOnly(true);
  wb10->setFont(songti(12));
  placeTwips(wb10, 480, 480, 3975, 295);
  bt1 = label(Fm1, QStringLiteral("bt1"), QString(), 4560, 360, 2175, 375);
  bt1->setFont(songti(14.25, true));
  dy1 = named(new QPushButton(QStringLiteral("打 印"), Fm1), QStringLiteral("dy1"));
  placeTwips(dy1, 8520, 7440, 1095, 375);
  ev::onClick(dy1, [this] { dy1_Click(); });

  kj = named(new QFrame(Fm1), QStringLiteral("kj"));
  placeTwips(kj, 0, 720, 11535, 7455);
  bq14 = label(kj, QStringLiteral("bq14"), QString(), 480, 120, 975, 255);
  bq14->setFont(songti(10.5));
  // A long title takes a second line rather than a smaller type: the label reaches up to the box above
  // it so that two lines end clear of the grid's top rule.
  bq32 = label(kj, QStringLiteral("bq32"), QString(), 1440, 60, 3015, 390);
  bq32->setWordWrap(true);
  bq36 = label(kj, QStringLiteral("bq36"), QString(), 4800, 225, 495, 255);
  bb4 = label(kj, QStringLiteral("bb4"), QStringLiteral("年"), 5280, 225, 205, 255);
  bq38 = label(kj, QStringLiteral("bq38"), QString(), 5490, 225, 305, 255);
  bq38->setAlignment(Qt::AlignCenter);
  bb5 = label(kj, QStringLiteral("bb5"), QStringLiteral("月"), 5775, 225, 255, 255);
  bq15 = label(kj, QStringLiteral("bq15"), QStringLiteral("单位：元"), 9600, 240, 975, 255);
  an2 = named(new QPushButton(QStringLiteral("退 出"), kj), QStringLiteral("an2"));
  placeTwips(an2, 10200, 6720, 1095, 375);
  ev::onClick(an2, [this] { an2_Click(); });
  gd = named(new QScrollBar(Qt::Vertical, kj), QStringLiteral("gd"));
  placeTwips(gd, 11280, 960, 255, 5055);
  bu1 = label(kj, QStringLiteral("bu1"), QString(), 600, 6480, 735, 255);
  bu2 = label(kj, QStringLiteral("bu2"), QString(), 600, 6720, 735, 255);
  bu3 = label(kj, QStringLiteral("bu3"), QString(), 600, 6960, 735, 255);
  bu4 = label(kj, QStringLiteral("bu4"), QString(), 1320, 6480, 3135, 255);
  bu5 = label(kj, QStringLiteral("bu5"), QString(), 1320, 6720, 2535, 255);
  bu6 = label(kj, QStringLiteral("bu6"), QString(), 1320, 6960, 2535, 255);
  buildGrid();
  grid_ = std::make_unique<ScrollGrid>(gd, GridRows, [this](int first) { gd_Change(first); });
  gd->setSingleStep(1);
  gd->setPageStep(8);
}

void LedgerWindow::buildGrid() {
  // Bordered cells: neighbours share their borders.
  auto cell = [this](const QString& name, const Column& c, int top, int height, const QString& text = QString()) {
    QLabel* l = label(kj, name, text, c.left, top, c.width, height);
    l->setFrameShape(QFrame::Box);
    return l;
  };
  auto heading = [&](const QString& name, const Column& c, const QString& text, double points) {
    QLabel* l = cell(name, c, HeadingTop, HeadingHeight, text);
    l->setFont(songti(points));
    return l;
  };
  bb1 = heading(QStringLiteral("bb1"), Year, QStringLiteral("年"), 10.5);
  bq16 = heading(QStringLiteral("bq16"), Month, QStringLiteral("月"), 10.5);
  bq17 = heading(QStringLiteral("bq17"), Day, QStringLiteral("日"), 10.5);
  bq18 = heading(QStringLiteral("bq18"), Category, QStringLiteral(" 类别"), 10.5);
  bq19 = heading(QStringLiteral("bq19"), Number, QStringLiteral("  编号"), 10.5);
  bq20 = heading(QStringLiteral("bq20"), {Summary.left, Account.left + Account.width - Summary.left}, QStringLiteral("摘 要"), 12);
  bq21 = heading(QStringLiteral("bq21"), Debit, QStringLiteral("借方金额"), 12);
  bq22 = heading(QStringLiteral("bq22"), Credit, QStringLiteral("贷方金额"), 12);
  bq23 = heading(QStringLiteral("bq23"), Balance, QStringLiteral("余 额"), 12);
  for (QLabel* l : {bb1, bq16, bq17, bq20, bq21, bq22, bq23}) l->setAlignment(Qt::AlignCenter);

  bb2 = cell(QStringLiteral("bb2"), Year, OpeningTop, CellHeight);
  bq24 = cell(QStringLiteral("bq24"), Month, OpeningTop, CellHeight);
  bq25 = cell(QStringLiteral("bq25"), Day, OpeningTop, CellHeight);
  bq26 = cell(QStringLiteral("bq26"), Category, OpeningTop, CellHeight);
  bq27 = cell(QStringLiteral("bq27"), Number, OpeningTop, CellHeight);
  bq28 = cell(QStringLiteral("bq28"), Summary, OpeningTop, CellHeight);
  bq33 = cell(QStringLiteral("bq33"), Account, OpeningTop, CellHeight);
  bq29 = cell(QStringLiteral("bq29"), Debit, OpeningTop, CellHeight);
  bq30 = cell(QStringLiteral("bq30"), Credit, OpeningTop, CellHeight);
  bq31 = cell(QStringLiteral("bq31"), Balance, OpeningTop, CellHeight);
  for (QLabel* l : {bb2, bq24, bq25}) l->setAlignment(Qt::AlignCenter);

  for (int r = 1; r <= GridRows; ++r) {
    const int top = RowTop + RowStep * (r - 1);
    wb0[size_t(r)] = cell(indexedName("wb0", r), Year, top, CellHeight);
    bq1[size_t(r)] = cell(indexedName("bq1", r), Month, top, CellHeight);
    bq2[size_t(r)] = cell(indexedName("bq2", r), Day, top, CellHeight);
    bq3[size_t(r)] = cell(indexedName("bq3", r), Category, top, CellHeight);
    wb4[size_t(r)] = cell(indexedName("wb4", r), Number, top, CellHeight);
    bq5[size_t(r)] = cell(indexedName("bq5", r), Summary, top, CellHeight);
    wb9[size_t(r)] = cell(indexedName("wb9", r), Account, top, CellHeight);
    bq6[size_t(r)] = cell(indexedName("bq6", r), Debit, top, CellHeight);
    bq7[size_t(r)] = cell(indexedName("bq7", r), Credit, top, CellHeight);
    bq8[size_t(r)] = cell(indexedName("bq8", r), Balance, top, CellHeight);
    for (QLabel* l : {wb0[size_t(r)], bq1[size_t(r)], bq2[size_t(r)], wb4[size_t(r)]}) l->setAlignment(Qt::AlignCenter);
    setColours(bq1[size_t(r)], palette().color(QPalette::WindowText), Qt::white);
    wb0[size_t(r)]->hide();
  }

  bb3 = cell(QStringLiteral("bb3"), Year, TotalsTop, HeadingHeight);
  bq10 = cell(QStringLiteral("bq10"), {Month.left, Debit.left - Month.left}, TotalsTop, HeadingHeight,
              QStringLiteral("                合         计"));
  bq10->setFont(songti(14.25, true));
  bq11 = cell(QStringLiteral("bq11"), Debit, TotalsTop, HeadingHeight);
  bq12 = cell(QStringLiteral("bq12"), Credit, TotalsTop, HeadingHeight);
  bq13 = cell(QStringLiteral("bq13"), Balance, TotalsTop, HeadingHeight);
  // The amounts come padded to their columns: they use the whole cell, up to its border. A balance begins
  // with its side, which keeps a gap after the credit that ends at the border before it.
  std::vector<QLabel*> amounts{bq29, bq30, bq11, bq12}, balances{bq31, bq13};
  for (const Cells* c : {&bq6, &bq7}) amounts.insert(amounts.end(), c->begin() + 1, c->end());
  balances.insert(balances.end(), bq8.begin() + 1, bq8.end());
  for (QLabel* l : amounts) l->setIndent(0);
  for (QLabel* l : balances) l->setIndent(BalanceIndent);
  for (QLabel* l : {bb1, bb2, bb3}) l->hide();
}

LedgerWindow& vorn5() { return windowInstance<LedgerWindow>(); }
