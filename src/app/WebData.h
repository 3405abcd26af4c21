#pragma once

class Program;

// Where this run's pages keep their cookies, site storage and cache: in the
// engine's folders under the XDG data and cache homes, shared by every
// window and kept for the next run; in a private run, nowhere. A damaged
// data folder is moved aside first and the user told where it went; when
// no usable folder can be had the run keeps nothing, and says so. Runs
// before the first window.
void prepareWebData(Program &program, bool privateRun);
