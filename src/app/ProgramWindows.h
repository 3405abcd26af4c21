#pragma once

class Program;

// Gives the program the opener of every kind of window it has, so windows
// can open each other through it. Start-up runs it before the first window.
void registerProgramWindows(Program &program);
