// SPDX-License-Identifier: MIT
// Controls of one kind under one name, looked up by element index.
#pragma once

#include <QString>
#include <QtGlobal>
#include <map>

namespace toolkit {

template<class Control>
class ControlArray
{
public:
    explicit ControlArray(QString name)
        : m_name(std::move(name))
    { }

    const QString &name() const { return m_name; }
    void add(qint16 index, Control *control) { m_elements[index] = control; }
    // nullptr when the array holds no such element.
    Control *find(qint16 index) const
    {
        const auto it = m_elements.find(index);
        return it == m_elements.end() ? nullptr : it->second;
    }
    // Elements by ascending index.
    const std::map<qint16, Control *> &elements() const { return m_elements; }

private:
    QString m_name;
    std::map<qint16, Control *> m_elements;
};

} // namespace toolkit
