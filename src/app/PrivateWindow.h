#pragma once

class Program;

// Gives the program its opener of private browser windows
// (Program::Window::PrivateBrowser): a run of its own with the private
// switch, whose pages keep nothing, however its other windows are set.
void registerPrivateWindow(Program &program);

// Every window of a private run says so on its title bar, after its own
// caption: "... — Private Window". Only the title the desktop shows
// changes; the windows' captions stay as they are.
void markPrivateRun();
