// SPDX-License-Identifier: MIT
#include "xsession.h"

#include "childprocess.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace e2e {

namespace {

const QStringList requiredPrograms { QStringLiteral("Xvfb"), QStringLiteral("openbox"), QStringLiteral("xdotool"),
                                     QStringLiteral("xprop"), QStringLiteral("xwininfo") };

// openbox reads its configuration from here, so that a personal rc.xml
// cannot change the key bindings the suite relies on (Alt+F4 closes). It
// also serves as the runtime directory where none is set.
QTemporaryDir &openboxHome()
{
    // One directory per process, created on the first call and shared by startWindowManager() and
    // environment(); as a function-local static it is removed when the process exits normally.
    static QTemporaryDir dir;
    return dir;
}

// Waits up to timeoutMs for a child to end; true if it has.
bool reap(pid_t pid, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        // ECHILD means the pid is no longer a child of this process, for instance because it was
        // already reaped, so it counts as ended; otherwise this polls every 20 ms until the
        // deadline.
        const pid_t r = ::waitpid(pid, nullptr, WNOHANG);
        if (r == pid || (r < 0 && errno == ECHILD))
            return true;
        if (deadline.hasExpired())
            return false;
        ::usleep(20000);
    }
}

} // namespace

QStringList missingPrograms()
{
    QStringList missing;
    for (const QString &program : requiredPrograms)
        if (QStandardPaths::findExecutable(program).isEmpty())
            missing << program;
    return missing;
}

void dieWithParent(QProcess &process)
{
    // The modifier runs in the child after fork and before exec, so SIGKILL is requested for the
    // program itself once this process dies.
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

void stopProcess(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    // SIGTERM first, with 3 s to finish; only then SIGKILL, again waited on for at most 3 s.
    process.terminate();
    if (process.waitForFinished(3000))
        return;
    process.kill();
    process.waitForFinished(3000);
}

XSession::~XSession()
{
    // openbox goes first: it is a client of the server, and stopServer() expects every client to
    // be gone.
    stopWindowManager();
    stopServer();
}

QString XSession::startServer(int screenWidth, int screenHeight, int depth)
{
    // -displayfd lets Xvfb pick a free display itself (it honours the lock
    // files of servers already running) and write its number to a pipe.
    int announce[2];
    // Both ends are close-on-exec so they leak into no other child; the write end is made
    // inheritable only as descriptor 3 in the Xvfb child.
    if (::pipe2(announce, O_CLOEXEC) != 0)
        return QStringLiteral("no pipe for Xvfb");
    // If mkstemp fails, logFd is -1 and Xvfb keeps this process's standard error.
    char log[] = "/tmp/timbarok-e2e-xvfb-XXXXXX";
    const int logFd = ::mkstemp(log);
    const std::string screen =
        std::to_string(screenWidth) + "x" + std::to_string(screenHeight) + "x" + std::to_string(depth);
    // Taken before the fork, since getpid() in the child returns the child's own pid.
    const pid_t parent = ::getpid();

    m_xvfb = ::fork();
    if (m_xvfb == 0) {
        becomeQuietChildOf(parent);
        if (logFd >= 0)
            ::dup2(logFd, STDERR_FILENO);
        // dup2 onto the same descriptor would leave close-on-exec set, so in that case the flag is
        // cleared directly; otherwise dup2 gives fd 3 a copy without the flag.
        if (announce[1] == 3)
            ::fcntl(3, F_SETFD, 0);
        else
            ::dup2(announce[1], 3);
        const char *argv[] = { "Xvfb",     "-displayfd", "3", "-nolisten",    "tcp",
                               "-noreset", "-screen",    "0", screen.c_str(), nullptr };
        ::execvp(argv[0], const_cast<char *const *>(argv));
        ::_exit(127);
    }
    ::close(announce[1]);
    if (logFd >= 0)
        ::close(logFd);
    // Fork failed: the write end is already closed, so only the read end and the log file remain
    // to clean up.
    if (m_xvfb < 0) {
        ::close(announce[0]);
        ::unlink(log);
        return QStringLiteral("cannot fork for Xvfb");
    }

    std::string number;
    const QDeadlineTimer deadline(30000);
    // Reads until a newline arrives or 30 s pass; polling in 200 ms slices lets the deadline be
    // checked even when nothing is written.
    while (number.find('\n') == std::string::npos && !deadline.hasExpired()) {
        pollfd p { announce[0], POLLIN, 0 };
        if (::poll(&p, 1, 200) <= 0)
            continue;
        char buffer[32];
        const ssize_t n = ::read(announce[0], buffer, sizeof buffer);
        // The parent closed its write end right after the fork, so a read of 0 means Xvfb's copy
        // is closed too, usually because it exited.
        if (n <= 0)
            break; // Xvfb gone before it announced a display
        number.append(buffer, size_t(n));
    }
    ::close(announce[0]);

    QString why;
    if (QFile logFile(QString::fromLocal8Bit(log)); logFile.open(QIODevice::ReadOnly))
        why = QString::fromLocal8Bit(logFile.readAll()).trimmed();
    ::unlink(log);
    bool isNumber = false;
    const int display = QString::fromStdString(number).trimmed().toInt(&isNumber);
    // A complete line holding a number is required; for example "99\n" gives display 99 and
    // m_display ":99".
    if (number.find('\n') == std::string::npos || !isNumber) {
        stopServer();
        return QStringLiteral("Xvfb announced no display. Its output: ") + why;
    }
    m_display = QStringLiteral(":%1").arg(display);
    return {};
}

QString XSession::startWindowManager()
{
    const QTemporaryDir &home = openboxHome();
    if (!home.isValid())
        return QStringLiteral("no temporary directory for openbox");
    QProcessEnvironment env = environment();
    // Points openbox's configuration, cache and data lookups at the private directory.
    for (const char *var : { "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME" })
        env.insert(QString::fromLatin1(var), home.path());
    dieWithParent(m_openbox);
    m_openbox.setProcessEnvironment(env);
    m_openbox.setStandardOutputFile(QProcess::nullDevice());
    m_openbox.setStandardErrorFile(QProcess::nullDevice());
    m_openbox.start(QStringLiteral("openbox"), { QStringLiteral("--sm-disable") });
    if (!m_openbox.waitForStarted(10000))
        return QStringLiteral("openbox did not start: ") + m_openbox.errorString();

    // The window manager is in charge once it has named its check window.
    const QDeadlineTimer deadline(30000);
    // Polls xprop every 100 ms for up to 30 s, giving up early if openbox has exited.
    for (;;) {
        const ToolResult r =
            run(QStringLiteral("xprop"), { QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK") });
        if (r.ok() && r.out.contains("window id"))
            return {};
        if (deadline.hasExpired() || m_openbox.state() != QProcess::Running) {
            stopWindowManager();
            return QStringLiteral("openbox did not take over the display");
        }
        QThread::msleep(100);
    }
}

void XSession::stopWindowManager()
{
    stopProcess(m_openbox);
}

void XSession::stopServer()
{
    // m_xvfb is positive only after a successful fork; SIGTERM gets 5 s before SIGKILL.
    if (m_xvfb > 0) {
        ::kill(m_xvfb, SIGTERM);
        if (!reap(m_xvfb, 5000)) {
            ::kill(m_xvfb, SIGKILL);
            reap(m_xvfb, 5000);
        }
    }
    // Resetting makes a second call, such as the one from the destructor, do nothing.
    m_xvfb = -1;
    m_display.clear();
}

QProcessEnvironment XSession::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Before startServer() succeeds, m_display is empty, so DISPLAY is set to an empty value.
    env.insert(QStringLiteral("DISPLAY"), m_display);
    // Nothing may steer the game or the tools away from this X server.
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("XAUTHORITY"));
    // Fixes the locale so that children do not follow the user's locale settings.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    // Quiets Qt's warning about a missing runtime directory.
    if (!env.contains(QStringLiteral("XDG_RUNTIME_DIR")) && openboxHome().isValid())
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), openboxHome().path());
    return env;
}

ToolResult XSession::run(const QString &program, const QStringList &args, int timeoutMs) const
{
    ToolResult result;
    QProcess process;
    dieWithParent(process);
    process.setProcessEnvironment(environment());
    process.start(program, args);
    // finished stays false and exitCode -1, so ok() is false.
    if (!process.waitForStarted(10000)) {
        result.err = process.errorString().toLocal8Bit();
        return result;
    }
    if (!process.waitForFinished(timeoutMs)) {
        stopProcess(process);
        // Standard error is read only after the process has been stopped, so it holds whatever the
        // tool wrote before its time ran out.
        result.err = "timed out; " + process.readAllStandardError();
        return result;
    }
    // A crash gives finished false, so ok() is false whatever the exit code is.
    result.finished = process.exitStatus() == QProcess::NormalExit;
    result.exitCode = process.exitCode();
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

QString unusedDisplay()
{
    // Tries :150 to :399 and returns the first with neither a lock file nor a socket; if
    // /tmp/.X150-lock exists, for example, :151 is checked next.
    for (int n = 150; n < 400; ++n) {
        if (!QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(n))
            && !QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)))
            return QStringLiteral(":%1").arg(n);
    }
    return {};
}

} // namespace e2e
