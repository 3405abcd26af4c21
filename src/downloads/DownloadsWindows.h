#pragma once

class DownloadsForm;
class Program;
class QWidget;

// Shows the one downloads window, making it when it is not open. The
// window also comes up by itself, without taking the focus, when a page
// begins a download while it is closed.
DownloadsForm *showDownloads(Program &program, QWidget *from = nullptr);

// Gives the program the opener of the downloads window
// (Program::Window::Downloads).
void registerDownloadsWindows(Program &program);
