#pragma once
// Type narrowed to fit: where a column or a box cannot hold its widest text at the window's type size,
// the type keeps its height and is set narrower, so that every figure and name stays whole and readable.
#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <functional>

class QWidget;

// The face at the widest stretch (100 percent down to 50, in steps of 2) at which `fits` holds for its
// metrics; the narrowest when none does.
QFont narrowedUntil(const QFont& face, const std::function<bool(const QFontMetrics&)>& fits);

// The face narrowed until `text`, with one clear pixel, fits `room` pixels.
QFont narrowedToFit(const QFont& face, const QString& text, int room);

// Width in pixels that a label, text box or button leaves for its text, inside its frame and margins.
int textRoom(const QWidget* control);

// Sets the control's own face narrowed until `text`, with one clear pixel, fits its text room.
void narrowToFit(QWidget* control, const QString& text);
