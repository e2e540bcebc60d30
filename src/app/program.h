#pragma once
// The end of the program: every window hidden, the event loop told to stop.
void EndProgram();
// True once the program was told to end (tests check it; the real program has left its loop).
bool programEnded();
void resetProgramEnded();
