#pragma once

class Program;

// Registers the hosts-file manager (Program::Window::HostsManager). It opens
// modal over request.from and open() returns once it has closed, with null:
// the window is gone by then.
void registerHostsWindows(Program &program);
