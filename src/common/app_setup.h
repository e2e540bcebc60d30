#pragma once
class QApplication;
class QString;
// Fonts ("宋体", "SimSun" and "新宋体" mapped to the Ming face with the same metrics), "*" for each typed
// password character, Chinese button texts of Qt's dialogs, pinned locale.
void setupApplication(QApplication& app);

// Hands the memory that the program has freed back to the system (the program otherwise keeps it for its
// next command): for the moment the user leaves a system's windows for the main window.
void giveBackFreedMemory();

// The installed face that "宋体" resolves to, and the one that fills in the characters it lacks.
QString songFace();
QString songFallbackFace();
