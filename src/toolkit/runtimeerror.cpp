// SPDX-License-Identifier: MIT
#include "toolkit/runtimeerror.h"

namespace toolkit {

namespace {

QString statusText(Status status)
{
    switch (status) {
    case StatusNoElement:
        return QStringLiteral("no such element");
    case StatusNoControl:
        return QStringLiteral("no such control");
    case StatusOverflow:
        return QStringLiteral("overflow");
    default:
        // Any other status is given by number, for example "status -7".
        return QStringLiteral("status %1").arg(status);
    }
}

} // namespace

RuntimeError::RuntimeError(Status status, QString control, QString interface, QString operation)
    : std::runtime_error("run-time error")
    , m_status(status)
    , m_control(std::move(control))
    , m_interface(std::move(interface))
    , m_operation(std::move(operation))
{ }

QString RuntimeError::describe() const
{
    if (m_control.isEmpty())
        return QStringLiteral("%1 (%2) failed: %3").arg(m_operation, m_interface, statusText(m_status));
    // For example, "SetCaption of Label1 (Label) failed: no such control".
    return QStringLiteral("%1 of %2 (%3) failed: %4").arg(m_operation, m_control, m_interface, statusText(m_status));
}

void CheckStatus(Status status, const QString &control, const QString &interface, const QString &operation)
{
    // Zero and positive statuses return; only negative ones raise the error.
    if (status < 0)
        throw RuntimeError(status, control, interface, operation);
}

void CheckStatus(Status status, const QString &array, qint16 index, const QString &interface, const QString &operation)
{
    if (status < 0)
        throw RuntimeError(status, QStringLiteral("%1(%2)").arg(array).arg(index), interface, operation);
}

} // namespace toolkit
