// SPDX-License-Identifier: MIT
#include "xsession.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <sys/prctl.h>

namespace e2e {

namespace {

const QStringList requiredPrograms { QStringLiteral("Xvfb"), QStringLiteral("openbox"), QStringLiteral("xdotool"),
                                     QStringLiteral("xprop"), QStringLiteral("xwininfo") };

// openbox reads its configuration from here, so that a personal rc.xml
// cannot change the key bindings the suite relies on (Alt+F4 closes).
QTemporaryDir &openboxHome()
{
    static QTemporaryDir dir;
    return dir;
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
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

void stopProcess(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (process.waitForFinished(3000))
        return;
    process.kill();
    process.waitForFinished(3000);
}

XSession::~XSession()
{
    stop();
}

QString XSession::start(int screenWidth, int screenHeight)
{
    // -displayfd lets Xvfb pick a free display itself (it honours the lock
    // files of servers already running) and tell us which on its stdout.
    dieWithParent(m_xvfb);
    m_xvfb.setProcessChannelMode(QProcess::SeparateChannels);
    m_xvfb.start(QStringLiteral("Xvfb"),
                 { QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                   QStringLiteral("-noreset"), QStringLiteral("-screen"), QStringLiteral("0"),
                   QStringLiteral("%1x%2x24").arg(screenWidth).arg(screenHeight) });
    if (!m_xvfb.waitForStarted(10000))
        return QStringLiteral("Xvfb did not start: ") + m_xvfb.errorString();

    QByteArray announced;
    const QDeadlineTimer deadline(30000);
    while (!announced.contains('\n') && !deadline.hasExpired() && m_xvfb.state() == QProcess::Running) {
        m_xvfb.waitForReadyRead(200);
        announced += m_xvfb.readAllStandardOutput();
    }
    bool isNumber = false;
    const int number = announced.trimmed().toInt(&isNumber);
    if (!announced.contains('\n') || !isNumber) {
        const QString why = QString::fromLocal8Bit(m_xvfb.readAllStandardError()).trimmed();
        stop();
        return QStringLiteral("Xvfb announced no display: ") + why;
    }
    m_display = QStringLiteral(":%1").arg(number);

    const QTemporaryDir &home = openboxHome();
    if (!home.isValid()) {
        stop();
        return QStringLiteral("no temporary directory for openbox");
    }
    QProcessEnvironment env = environment();
    for (const char *var : { "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME" })
        env.insert(QString::fromLatin1(var), home.path());
    dieWithParent(m_openbox);
    m_openbox.setProcessEnvironment(env);
    m_openbox.setStandardOutputFile(QProcess::nullDevice());
    m_openbox.setStandardErrorFile(QProcess::nullDevice());
    m_openbox.start(QStringLiteral("openbox"), { QStringLiteral("--sm-disable") });
    if (!m_openbox.waitForStarted(10000)) {
        stop();
        return QStringLiteral("openbox did not start: ") + m_openbox.errorString();
    }
    // The window manager is in charge once it has named its check window.
    const QDeadlineTimer wmDeadline(30000);
    for (;;) {
        const ToolResult r = run(QStringLiteral("xprop"), { QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK") });
        if (r.ok() && r.out.contains("window id"))
            return {};
        if (wmDeadline.hasExpired() || m_openbox.state() != QProcess::Running) {
            stop();
            return QStringLiteral("openbox did not take over the display");
        }
        QThread::msleep(100);
    }
}

void XSession::stop()
{
    stopProcess(m_openbox);
    stopProcess(m_xvfb);
    m_display.clear();
}

QProcessEnvironment XSession::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    // Nothing may steer the game or the tools away from this X server.
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("XAUTHORITY"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    return env;
}

ToolResult XSession::run(const QString &program, const QStringList &args, int timeoutMs) const
{
    ToolResult result;
    QProcess process;
    dieWithParent(process);
    process.setProcessEnvironment(environment());
    process.start(program, args);
    if (!process.waitForStarted(10000)) {
        result.err = process.errorString().toLocal8Bit();
        return result;
    }
    if (!process.waitForFinished(timeoutMs)) {
        stopProcess(process);
        result.err = process.readAllStandardError();
        return result;
    }
    result.finished = process.exitStatus() == QProcess::NormalExit;
    result.exitCode = process.exitCode();
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

QString unusedDisplay()
{
    for (int n = 150; n < 400; ++n) {
        if (!QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(n))
            && !QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)))
            return QStringLiteral(":%1").arg(n);
    }
    return {};
}

} // namespace e2e
