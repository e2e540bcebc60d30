#pragma once
// Texts shown whole in their controls. Where a label or text box cannot hold its text at its own type
// size, the text is shown at the largest smaller size at which it can: a cut figure or name reads as
// another one.
#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <functional>

class QWidget;

namespace whole {

// The pixels a label, text box or button leaves for its text on one line (inside its frame, margins and
// indent).
int roomFor(const QWidget* control);

// The part of `text` that shows ink: blanks after a text set to the left, or before one set to the right,
// show nothing even where the control cuts them.
QString inkedPart(const QWidget* control, const QString& text);

// Sets the text of a label, text box or button, at the control's own type size when it shows whole there
// (with one clear pixel before the border; a label that wraps its words may use all its lines) and
// otherwise at the largest smaller size at which it does.
void show(QWidget* control, const QString& text);

// Gives the control back its own type size (a box about to be typed into, after a text made it smaller).
void ownSize(QWidget* control);

// Type narrowed to fit, for a column whose widest text is known when the window is built: the type keeps
// its height and is set narrower. The face at the widest stretch (100 percent down to 50, in steps of 2) at
// which `fits` holds for its metrics; the narrowest when none does.
QFont narrowedUntil(const QFont& face, const std::function<bool(const QFontMetrics&)>& fits);
// The face narrowed until `text`, with one clear pixel, fits `room` pixels.
QFont narrowedToFit(const QFont& face, const QString& text, int room);
// Sets the control's own face narrowed until `text`, with one clear pixel, fits its room.
void narrowToFit(QWidget* control, const QString& text);

}  // namespace whole
