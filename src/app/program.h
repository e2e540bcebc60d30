#pragma once
// The end of the program: every window hidden, the event loop told to stop.
void EndProgram();
