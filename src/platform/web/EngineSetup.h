#pragma once

// Prepares the web engine; main calls it before creating the QApplication.
// Chromium refuses to start its sandbox for the root user, so only then is
// the sandbox turned off; the engine also needs its OpenGL contexts shared.
void prepareWebEngine();
