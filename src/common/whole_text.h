#pragma once
// Texts shown whole in their controls. Where a label or text box cannot hold its text at its own type,
// the text is shown at the largest smaller size at which it can, down to the readable minimum, and at that
// size in a narrower type: a cut figure or name reads as another one. A text that even the narrowest type
// cannot hold shows its start.
#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <functional>

class QLabel;
class QListView;
class QWidget;

namespace whole {

// The smallest type size in points at which a screen shows a name or a figure.
constexpr double ReadablePoints = 9;
// The narrowest a type is set to hold a text, in percent of its width: a glyph narrower than three quarters of
// its width no one reads.
constexpr int NarrowestStretch = 75;

// The pixels a label, text box or button leaves for its text on one line (inside its frame, margins and
// indent).
int roomFor(const QWidget* control);

// How many `sample` characters (a figure, a Chinese character) the control shows whole in its room at the readable
// size in the narrowest type: all that a box takes whose field it cannot show whole there.
int charactersShown(const QWidget* control, QChar sample);

// The part of `text` that shows ink: blanks after a text set to the left, or before one set to the right,
// show nothing even where the control cuts them.
QString inkedPart(const QWidget* control, const QString& text);

// Sets the text of a label, text box or button and fits the control's type to it (fit).
void show(QWidget* control, const QString& text);

// Fits the control's type to the text it shows: its own type when the text shows whole there (with one
// clear pixel before the border; a label that wraps its words may use all its lines), otherwise the largest
// smaller size at which it does, down to the readable minimum, and at that size the widest narrower type
// that holds it. A text box shows its text from its start; a label's line that not even that type holds is set to
// the left while it shows, so that its start shows.
void fit(QWidget* control);

// The rule of which characters of an account's title give way where the title does not hold in its room, on screen
// and on paper: the title is names joined by `separator`, the last the account's own name; `fits` measures a text
// against the room at the smallest type allowed there. The parents' names lose their last characters to "…", the
// longest first, down to one character each; then they give way entirely to one "…" before the own name
// ("…-在职教职工基本工资津贴"). Only where even that does not hold (`ownFits` measures it in the narrowest type the
// room allows, where that differs) does the own name lose characters, from its middle: its start and its end stay,
// so that two accounts whose names differ at either end still read apart.
QString shortenedUntil(const QString& title, QChar separator, const std::function<bool(const QString&)>& fits,
                       const std::function<bool(const QString&)>& ownFits = {});

// An account's title "level 1-level 2-own name" after `lead` (a code and a blank, or nothing) as it shows whole in
// the control at its own type, not below the readable minimum (a label that wraps its words may use all its
// lines), shortened by shortenedUntil; the own name loses a character only where not even the narrowest type at
// the readable minimum holds it after "…-". The lead stays whole.
QString shortenedTitle(QWidget* control, const QString& title, const QString& lead = {});

// A row of a list box: `lead` (a code and the blanks after it), then a title of names joined by `separator`, the
// last one the row's own: shortened by shortenedUntil, so that the row shows whole in the list's type across the
// list's width.
QString shortenedRow(const QListView* list, const QString& lead, const QString& title, QChar separator = QLatin1Char('-'));

// Makes the label keep, inside it, one figure's width clear before its text (fit and narrowToFit count it): a
// figure or code in a column with no rule before it never reads as one with a figure that ends where the column
// begins. Set the label's alignment first.
void keepFigureApart(QLabel* label);

// Forgets the control's own type: the type it has now becomes its own (the window set a new one).
void takeOwnType(QWidget* control);
// True while fit is setting the control's type, so that a control can tell its own type changes apart.
bool isFitting(const QWidget* control);

// Type narrowed to fit, for a column whose widest text is known when the window is built: the type keeps
// its height and is set narrower. The face at the widest stretch (100 percent, then 99 down to NarrowestStretch
// in steps of 2) at which `fits` holds for its metrics; the narrowest when none does.
// `widest`: the widest stretch allowed, tried first; a caller that knows how wide its texts are at the face
// passes what their room asks for (a text narrows about in proportion to its stretch), so that one or two types
// are made, not six.
QFont narrowedUntil(const QFont& face, const std::function<bool(const QFontMetrics&)>& fits, int widest = 100);
// The face narrowed until `text`, with one clear pixel, fits `room` pixels; a mark ("---", "┄": no letter or
// figure) that the narrowest type cannot hold, also smaller.
QFont narrowedToFit(const QFont& face, const QString& text, int room);
// Sets the control's own face narrowed until `text`, with one clear pixel, fits its room.
void narrowToFit(QWidget* control, const QString& text);

}  // namespace whole
