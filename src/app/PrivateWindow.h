#pragma once

class Program;

// Gives the program its opener of private browser windows
// (Program::Window::PrivateBrowser): a run of its own with the private
// switch, whose pages keep nothing, however its other windows are set.
void registerPrivateWindow(Program &program);
