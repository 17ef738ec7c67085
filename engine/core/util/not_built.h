// The one way an operation whose subsystem is not built yet answers: it calls reportNotBuilt
// with its own name, then returns the neutral value its interface documents. The first call of
// each operation writes one line naming it to the error stream, so a missing piece of the game
// is never silent; every call is counted, so tests can see that an operation was reached.
// Calling in a game that runs on with a part missing is no programmer error, so this does not
// stop the program. Main thread only.
//
//   bool LStageModeView::rejoinSwitchOn() const {
//       reportNotBuilt("LStageModeView::rejoinSwitchOn (online play)");
//       return false;
//   }
#pragma once

// operation: a static text, kept by pointer for the life of the process.
void reportNotBuilt(const char* operation);
// How often the operation named so was reported since the program started.
int notBuiltCalls(const char* operation);
