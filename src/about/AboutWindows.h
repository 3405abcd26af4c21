#pragma once

class Program;

// Gives the program its openers of the about, credit and old credit windows.
void registerAboutWindows(Program &program);
