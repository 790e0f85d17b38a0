// SPDX-License-Identifier: MIT
#include "toolkit/dispatch.h"

#include "toolkit/runtimeerror.h"

#include <QApplication>
#include <QMessageBox>
#include <QtDebug>

namespace toolkit {

namespace {

// Set by `endProgram`, and therefore by a caught run-time error; while it is true, every later
// `Deliver` returns without running its handler, until `resetProgramEnded`.
bool ended = false;
ExitFunction exitFunction;
MessageFunction failureMessage;

void showFailure(const RuntimeError &error)
{
    if (failureMessage) {
        failureMessage(error);
        return;
    }
    QMessageBox::critical(QApplication::activeWindow(), QStringLiteral("Тимбарок"),
                          QStringLiteral("Грешка при изпълнение.\n\n%1").arg(error.describe()));
}

} // namespace

void Deliver(const std::function<void()> &handler)
{
    if (ended)
        return;
    try {
        handler();
    } catch (const RuntimeError &error) {
        // Nothing may run while the report is on screen.
        ended = true;
        qCritical().noquote() << "timbarok: run-time error:" << error.describe();
        showFailure(error);
        endProgram(1);
    }
}

void endProgram(int status)
{
    ended = true;
    // The default exit only asks the event loop to return, so code after this call in the caller
    // still runs.
    if (exitFunction)
        exitFunction(status);
    else
        QCoreApplication::exit(status);
}

bool programEnded()
{
    return ended;
}

void setExitFunction(ExitFunction exit)
{
    exitFunction = std::move(exit);
}

void setFailureMessage(MessageFunction message)
{
    failureMessage = std::move(message);
}

void resetProgramEnded()
{
    ended = false;
}

} // namespace toolkit
