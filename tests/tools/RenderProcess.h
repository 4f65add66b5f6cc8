#pragma once

// Runs the built rosetrix-render and keeps what it said.

#include "StartUpFile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTest>

#include <optional>

namespace rsxtest {

struct RenderResult {
    int status = -1; // the exit status; -1 when it crashed or did not end
    QByteArray out;
    QByteArray err;
};

// input: what the program reads on standard input, which is then closed.
inline RenderResult runRender(const QStringList &arguments,
                              const std::optional<QProcessEnvironment> &environment = {},
                              const QString &workingDirectory = {}, const QByteArray &input = {})
{
    QProcess process;
    if (environment)
        process.setProcessEnvironment(*environment);
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    process.start(QStringLiteral(ROSETRIX_RENDER), arguments);
    RenderResult result;
    if (!process.waitForStarted(30000))
        return result;
    if (!input.isEmpty())
        process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    if (process.exitStatus() == QProcess::NormalExit)
        result.status = process.exitCode();
    return result;
}

inline QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The start-up file with some of its ten lines (numbered from 1) replaced.
inline QByteArray startupFileWith(const QList<QPair<int, QByteArray>> &lines)
{
    QList<QByteArray> all = startUpFile().split('\n');
    for (const auto &[number, text] : lines)
        all[number - 1] = text + '\r';
    return all.join('\n');
}

} // namespace rsxtest
