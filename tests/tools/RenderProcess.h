#pragma once

// Runs the built rosetrix-render and keeps what it said.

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

inline RenderResult runRender(const QStringList &arguments,
                              const std::optional<QProcessEnvironment> &environment = {},
                              const QString &workingDirectory = {})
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

// The parameter file Save writes for the start-up design, 158 bytes.
inline QByteArray startupFile()
{
    return QByteArrayLiteral("2,1,0,0,0,0,0\r\n"
                             "0,0,0,0,0,0,0,0,0\r\n"
                             "\"LINES\",20,\"ONE COLOUR\",\"HYPOCYCLOID\"\r\n"
                             "65280,255,16711680\r\n"
                             "65535,16711935,#FALSE#\r\n"
                             "\"within\",0\r\n"
                             "16777215,1,1\r\n"
                             "0,0\r\n"
                             "0,0\r\n"
                             "0,0\r\n");
}

// The start-up file with some of its ten lines (numbered from 1) replaced.
inline QByteArray startupFileWith(const QList<QPair<int, QByteArray>> &lines)
{
    QList<QByteArray> all = startupFile().split('\n');
    for (const auto &[number, text] : lines)
        all[number - 1] = text + '\r';
    return all.join('\n');
}

} // namespace rsxtest
