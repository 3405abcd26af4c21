#pragma once

class Program;

// What start-up says about the engine's data folder. %1 is the folder; %2
// what was wrong with it, %3 where it was kept.
namespace WebDataTexts {

inline constexpr auto MovedAside =
    "STATUS : The web data folder \"%1\" was damaged (%2). It was kept as \"%3\", and pages "
    "start again without their cookies and site data.";
inline constexpr auto Unusable =
    "STATUS : The web data folder \"%1\" cannot be used. Brindlemar 8 runs this time with pages "
    "that keep nothing.";

} // namespace WebDataTexts

// Where this run's pages keep their cookies, site storage and cache: in the
// engine's folders under the XDG data and cache homes, shared by every
// window and kept for the next run; in a private run, nowhere. A damaged
// data folder is moved aside first and the user told where it went; when
// no usable folder can be had the run keeps nothing, and says so. Runs
// before the first window.
void prepareWebData(Program &program, bool privateRun);
