#pragma once

// Gives the keyboard back to the window a question was asked from.
//
// When a modal question (a message box, the hosts manager, a file or print
// dialog) closes, the window manager chooses which window takes the focus.
// Some choose an ordinary window over the program's tool windows, so after
// an "OK" in the configuration window the keys went to the browser behind
// it. Once installed, the window that was active when the question opened
// becomes active again when it closes, unless the program has shown another
// window in the meantime or that window is hidden or minimised.
namespace FocusReturn {

void install();

} // namespace FocusReturn
