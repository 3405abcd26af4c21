#pragma once

class Program;
class QWidget;

// Whether the program may end now while pages' downloads still run: true
// when none runs, or when the user agrees to cancel them. Asked with No on
// Enter, as ending cancels each one and removes its partial file.
bool mayEndWithDownloads(Program &program, QWidget *parent);

// Whether closing `window` ends the program: no other window of it stays
// shown (the downloads window, another browser window) to keep it running.
bool closingEndsProgram(const QWidget *window);

// From now on, whichever window's closing would end the program while
// downloads run (a browser window, the downloads window, a list) asks first,
// and stays open on a No.
void askBeforeTheLastWindowCloses(Program &program);

// For a window whose closing always ends the program and that asks itself.
void asksBeforeEndingItself(QWidget *window);
