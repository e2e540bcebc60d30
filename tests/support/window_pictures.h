#pragma once
// Pictures of windows as a user sees them, for looking at a layout beside its design. A picture is
// written only when the environment names a folder (CAIWU_PICTURES); otherwise nothing happens.
#include <QString>

class QWidget;

namespace screen {

// Saves what `window` shows as <folder>/<name>.png.
void savePicture(QWidget* window, const QString& name);

// What a user reads in `window` (a window or one of its frames): no label shows a control's name, every text
// shows whole and no two texts of a row touch; its picture is saved as `picture`.
void expectReadable(QWidget* window, const QString& picture);

}  // namespace screen
