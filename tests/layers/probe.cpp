// Compiled as window code with one header of the engine, SQLite or
// libsodium; the build must refuse it.
#include PROBE_HEADER

int probe();
