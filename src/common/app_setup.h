#pragma once
class QApplication;
class QString;
// Fonts ("宋体", "SimSun" and "新宋体" mapped to the Ming face with the same metrics), "*" for each typed
// password character, Chinese button texts of Qt's dialogs, pinned locale.
void setupApplication(QApplication& app);

// The installed face that "宋体" resolves to, and the one that fills in the characters it lacks.
QString songFace();
QString songFallbackFace();
