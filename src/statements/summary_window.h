#pragma once
// vorn9 "会计账务管理": the summary tables of the month in use. Commands 31, 32, 33 and 411 show an
// account or unit table of 19 screen rows with its totals; command 413 shows the managed-item frame
// Fm1 over the window, whose list of expense accounts builds the managed-item table of the one picked.
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <array>
#include <memory>

#include "common/scroll_grid.h"
#include "common/window.h"
#include "statements/summary_tables.h"

class SummaryWindow : public Window {
  Q_OBJECT
 public:
  static constexpr int GridRows = 19;
  static constexpr int ItemGridRows = 11;

  SummaryWindow();
  void Form_Activate() override;
  void Form_QueryUnload(bool& cancel) override;

  void an1_Click();
  void dy1_Click();
  void Li1_Click();
  void an2_Click();
  void dy2_Click();

  // The account or unit table.
  QLabel *bq29, *bq30, *bq27, *bq26, *bq28, *bq9, *bq10, *bq19, *bq23, *bq20;
  std::array<QLabel*, GridRows + 1> bq1{}, bq2{}, bq3{}, bq4{}, bq5{}, bq6{}, bq7{}, bq8{};
  QLabel *bq11, *bq12, *bq13, *bq14, *bq15, *bq16;
  QScrollBar* gd;
  QPushButton* dy1;
  QPushButton* an1;

  // The managed-item frame.
  QFrame* Fm1;
  QListWidget* Li1;
  QLabel *wq5, *wq9, *wq10;
  std::array<QLabel*, ItemGridRows + 1> wq1{}, wq2{}, wq3{}, wq4{}, lq4{};
  QLabel *wq6, *wq7, *wq8, *lq5;
  QScrollBar* gd1;
  QPushButton* dy2;
  QPushButton* an2;

  summary::SummaryTable Table;
  summary::ManagedData Managed;
  summary::ItemSummary Items;

 private:
  void buildTable();
  void buildFrame();
  void gd_Change(int firstRow);
  void gd1_Change(int firstRow);
  void clearTable();
  void clearItems();

  std::unique_ptr<ScrollGrid> grid_, itemGrid_;
};

Window& vorn9();
