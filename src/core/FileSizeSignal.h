#pragma once

// A write that would take a file past the process's file-size limit
// (ulimit -f) raises SIGXFSZ, which ends the process. Ignored, the write
// fails instead (EFBIG) and is handled as a full disk is. Every program of
// ours calls this first.
void ignoreFileSizeSignal();
