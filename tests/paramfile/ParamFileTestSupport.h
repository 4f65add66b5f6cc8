#pragma once

#include "ParameterWriter.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QTest>

#include <map>
#include <string>
#include <string_view>

// The parameter files, also for the tests of other folders.
#ifndef ROSETRIX_PARAM_DATA
#define ROSETRIX_PARAM_DATA ROSETRIX_TEST_DATA
#endif

namespace rsxtest {

inline QByteArray fixture(const char *name)
{
    QFile file(QStringLiteral(ROSETRIX_PARAM_DATA "/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", name);
    return file.readAll();
}

inline std::string_view view(const QByteArray &bytes)
{
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// Lines joined the way the writer ends them.
inline QByteArray crlfLines(const QList<QByteArray> &lines)
{
    QByteArray out;
    for (const QByteArray &line : lines)
        out += line + "\r\n";
    return out;
}

// A file in one of the layouts: its values by number (changes replace the
// base values), cut after `count` values, laid out `perLine` values a line.
struct Layout {
    QList<QByteArray> values;
    QList<int> perLine;

    QByteArray file(const std::map<int, QByteArray> &changes = {}, int count = -1) const
    {
        QList<QByteArray> v = values;
        for (const auto &[number, value] : changes)
            v[number - 1] = value;
        if (count >= 0)
            v = v.mid(0, count);
        QList<QByteArray> lines;
        int at = 0;
        for (int n : perLine) {
            if (at >= v.size())
                break;
            lines << v.mid(at, n).join(',');
            at += n;
        }
        return crlfLines(lines);
    }
};

inline QList<QByteArray> splitFixture(const char *name)
{
    QByteArray all = fixture(name);
    all.replace("\r\n", ",");
    all.chop(1);
    return all.split(',');
}

inline Layout layout25()
{
    return {splitFixture("v25_complete.rsx"), {7, 9, 4, 3, 3, 2, 3, 2, 2, 2}};
}
inline Layout layout20Percent()
{
    return {splitFixture("v20_percent.rsx"), {7, 9, 4, 3, 3, 3, 2}};
}
inline Layout layout20Plus()
{
    return {splitFixture("v20_plus.rsx"), {7, 9, 4, 3, 3, 3}};
}
inline Layout layout19()
{
    return {splitFixture("v19.rsx"), {7, 9, 4, 4, 2}};
}

// Values shown as the file the writer would make of them: one readable
// string to compare, with every value in its place.
inline QString asFile(const rsx::ParameterValues &values)
{
    return QString::fromStdString(rsx::formatParameters(values));
}

} // namespace rsxtest
