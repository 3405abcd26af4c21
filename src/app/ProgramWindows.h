#pragma once

class Program;

// Gives the program the opener of every kind of window it has, so windows
// can open each other through it. Start-up runs it before the first window.
void registerProgramWindows(Program &program);

// How the program ends when the desktop's session ends (SIGTERM, SIGHUP) or a
// terminal interrupts it: a browser window or MDI frame still open writes
// that the first run is over, as closing it does (else the next start would
// write the first run's settings over the user's), and the program then ends
// at once, asking nothing.
void endAsTheSessionEnds(Program &program);
