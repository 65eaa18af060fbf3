#pragma once

namespace Data {

// Library code that leaves the upper halves of the wide vector registers in
// use (Qt's hashing of strings does, on x86-64 with AVX) makes every later
// SSE instruction wait on them until something clears them: SQLite's
// statements then ran a tenth slower here than in its own shell. Called
// before the engine steps; a no-op elsewhere.
void clearWideRegisters();

} // namespace Data
