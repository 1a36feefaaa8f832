// A toolkit assertion inside a test program: the default handler opens a box (or asks on the
// terminal) and waits for an answer that never comes, holding the test until CTest kills it.
#pragma once

/// From now on a toolkit assertion, on any thread, fails the running test with its place and
/// message, and the program goes on.
void FallarEnAserciones();
