// SPDX-License-Identifier: MIT
// A private X server (Xvfb) with openbox on it, and bounded runs of the X
// command-line tools against it. Every child dies with the test process.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <sys/types.h>

namespace e2e {

struct ToolResult {
    bool finished = false; // false: it overran its time and was killed
    int exitCode = -1;
    QByteArray out;
    QByteArray err;

    bool ok() const { return finished && exitCode == 0; }
};

// The programs the suite drives; empty when all are installed, otherwise
// the names of those missing.
QStringList missingPrograms();

// Makes a child process die with us, so a crashed or timed-out test leaves
// no X server or game behind.
void dieWithParent(QProcess &process);

// Terminates, then kills, a child; waits a bounded time either way.
void stopProcess(QProcess &process);

class XSession
{
public:
    XSession() = default;
    ~XSession();
    XSession(const XSession &) = delete;
    XSession &operator=(const XSession &) = delete;

    // Starts Xvfb on a free display, its screen of the given size and colour
    // depth. Can run before any Qt application exists (a GUI application
    // must find its display when it is constructed), so it uses no Qt
    // machinery. Returns an error text, empty on success.
    QString startServer(int screenWidth, int screenHeight, int depth = 24);
    // Starts openbox and waits until it has taken over the display. Needs
    // the application object. Returns an error text, empty on success.
    QString startWindowManager();
    void stopWindowManager();
    // Stops the server; every client, this process included, must be gone.
    void stopServer();

    QString display() const { return m_display; }
    // The environment for programs that run on this display.
    QProcessEnvironment environment() const;

    // Runs an X tool on this display, killing it after timeoutMs.
    ToolResult run(const QString &program, const QStringList &args, int timeoutMs = 15000) const;

private:
    pid_t m_xvfb = -1;
    QProcess m_openbox;
    QString m_display;
};

// A display number on which no X server listens, for testing the game's
// start-up without one. Empty if none is found.
QString unusedDisplay();

} // namespace e2e
