// SPDX-License-Identifier: MIT
// The run-time error: how a failed toolkit operation ends a handler.
#pragma once

#include <QString>
#include <stdexcept>

namespace toolkit {

// A status from an operation on a control; negative means it failed.
using Status = int;

inline constexpr Status StatusOk = 0;
inline constexpr Status StatusNoElement = -1; // a control array has no such element
inline constexpr Status StatusNoControl = -2; // the layout holds no such control
inline constexpr Status StatusOverflow = -3;  // a numeric step left its range

class RuntimeError : public std::runtime_error
{
public:
    // control is empty for an operation that works on no control.
    RuntimeError(Status status, QString control, QString interface, QString operation);

    Status status() const { return m_status; }
    const QString &control() const { return m_control; }
    const QString &interface() const { return m_interface; }
    const QString &operation() const { return m_operation; }
    // One line naming the operation, the control (if any) and its interface,
    // and what went wrong.
    QString describe() const;

private:
    Status m_status;
    QString m_control;
    QString m_interface;
    QString m_operation;
};

// Raises the run-time error when status reports a failure; returns otherwise.
void CheckStatus(Status status, const QString &control, const QString &interface, const QString &operation);
// The same for element index of a control array; the element's name is only
// spelled out when there is a failure to report.
void CheckStatus(Status status, const QString &array, qint16 index, const QString &interface, const QString &operation);

} // namespace toolkit
