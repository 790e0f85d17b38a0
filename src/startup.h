// SPDX-License-Identifier: MIT
// Start-up checks: where the game cannot open its window, it says why in one
// line on standard error and ends with an error status, without a window.
#pragma once

#include <QString>

namespace startup {

// Why no window can be opened before Qt is even asked; empty if one may.
QString missingDisplay();

// Brackets the construction of the application object. Qt aborts, dumping
// core, when its platform fails to start; in between, that becomes one line
// naming the cause that Qt logged before it. Messages logged in between are
// held back, and passed on at the end unless the start is refused.
void beginPlatformStart();
void endPlatformStart();

// Why the screen the platform opened cannot show the game; empty if it can.
QString unsupportedScreen();

// Reports a refusal to start; returns the exit status to end with.
int refuse(const QString &reason);

} // namespace startup
