#pragma once
// Small builders of the inventory window's controls, placed in twips.
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "common/controls.h"
#include "common/numbers.h"
#include "common/placed_controls.h"

namespace window_parts {

// The name of element `index` of a control array: "mb1" is row 1 of mb, "mq2(3)" element 3 of mq2.
QString elementName(const char* array, int index);

// The figures of the stock's boxes, as a document's cells show them whole and the stock's lists print them: as typed,
// a quantity of up to 8 figures before the point in 12 characters (-9999999.999) and a price in 11 (99999999.99); an
// amount or a tax to the cent up to 999,999,999.99, so that a purchase's tax of nine figures is typed back whole.
constexpr Figures StockQuantity{8, 7, 12};
constexpr Figures StockPrice{8, 7, 11};
constexpr Figures StockAmount{9, 2};

// A boxed, opaque frame, hidden until its command shows it.
QFrame* frame(QWidget* parent, const char* name, int left, int top, int width, int height);
QLineEdit* box(QWidget* parent, const QString& name, int left, int top, int width, int characters = 0);
// A label framed by a rectangle that acts as a button.
QLabel* labelButton(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                    int height = 375);
void setBold(QWidget* w, bool bold);
// Sets the colour of the control's text.
void setTextColour(QWidget* w, const QColor& colour);
// Fills the control's background with the colour.
void setBackground(QWidget* w, const QColor& colour);

}  // namespace window_parts
