// SPDX-License-Identifier: MIT
// Delivery of events to the board's handlers, and the end of the program.
#pragma once

#include <functional>

namespace toolkit {

class RuntimeError;

// Runs one handler for one event. A run-time error that ends the handler is
// caught here, and only here: it is reported (standard error and a modal
// message) and the program ends with a non-zero status. Once the program has
// ended, no further handler runs.
void Deliver(const std::function<void()> &handler);

// Ends the program with the given exit status; no handler runs after it.
void endProgram(int status);
bool programEnded();

// Seams for tests, which must go on running after the program "ends" and
// cannot answer a modal message. Passing nullptr restores the default.
using ExitFunction = std::function<void(int status)>;
using MessageFunction = std::function<void(const RuntimeError &error)>;
void setExitFunction(ExitFunction exit);
void setFailureMessage(MessageFunction message);
// Lets handlers run again after an ended program (tests only).
void resetProgramEnded();

} // namespace toolkit
