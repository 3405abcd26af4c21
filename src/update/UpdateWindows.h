#pragma once

class Program;

// Gives the program its openers of the two updater windows: Updater (the
// package downloader the update prompt opens) and UpdaterTool (the window of
// the app menu's update commands, which first writes "UPDATE.CFG" for the
// tool).
void registerUpdateWindows(Program &program);
