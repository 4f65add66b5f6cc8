#include "RosetrixProcess.h"

#include <QDeadlineTimer>
#include <QThread>

#include <csignal>
#include <sys/types.h>

namespace e2e {

// Twips / 15, as the window lays them out.
const QRect RosetrixProcess::kCanvas(16, 24, 424, 422);
const QRect RosetrixProcess::kCanvasFrame(8, 16, 441, 441);
const QRect RosetrixProcess::kTabControl(456, 16, 331, 369);
const QRect RosetrixProcess::kStopButton(488, 56, 273, 305);
const QRect RosetrixProcess::kDrawButton(464, 408, 73, 41);
const QRect RosetrixProcess::kUndoButton(544, 408, 65, 41);

namespace {

constexpr int kPollMs = 50;

} // namespace

RosetrixProcess::~RosetrixProcess()
{
    kill();
}

bool RosetrixProcess::start(const QString &program, const QString &folder, QString *error)
{
    m_process.setProcessEnvironment(m_session.environment());
    m_process.setWorkingDirectory(folder);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start(program, {});
    if (!m_process.waitForStarted(kPatienceMs)) {
        *error = program + QStringLiteral(" did not start: ") + m_process.errorString();
        return false;
    }

    // The window carries the program's process id (_NET_WM_PID) and its
    // caption starts with the product name. The first start on a fresh
    // machine builds the font cache, hence the long wait.
    const QString pid = QString::number(m_process.processId());
    QDeadlineTimer deadline(2 * kPatienceMs);
    while (m_window.isEmpty() && !deadline.hasExpired()) {
        if (m_process.state() != QProcess::Running) {
            *error = QStringLiteral("rosetrix ended at start: ") + output();
            return false;
        }
        const ToolResult found = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                          QStringLiteral("--pid"), pid, QStringLiteral("--name"),
                                          QStringLiteral("^Rosetrix")});
        if (found.ok())
            m_window = QString::fromLatin1(found.out).split(QLatin1Char('\n')).constFirst();
        else
            QThread::msleep(kPollMs);
    }
    if (m_window.isEmpty()) {
        *error = QStringLiteral("the main window did not show: ") + output();
        return false;
    }

    // Without a window manager there is no frame: the window's geometry is
    // the menu bar on top of the client area.
    const QRect outer = windowGeometry();
    if (outer.width() != kClientWidth || outer.height() <= kClientHeight) {
        *error =
            QStringLiteral("unexpected window size %1 x %2").arg(outer.width()).arg(outer.height());
        return false;
    }
    m_clientOrigin = QPoint(outer.x(), outer.bottom() + 1 - kClientHeight);
    return true;
}

void RosetrixProcess::kill()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    resume(); // a frozen program cannot be ended gently
    m_process.kill();
    m_process.waitForFinished(10000);
}

QString RosetrixProcess::output()
{
    m_output += QString::fromLocal8Bit(m_process.readAll());
    return m_output;
}

QRect RosetrixProcess::windowGeometry() const
{
    const ToolResult geometry =
        xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), m_window});
    QRect rect;
    for (const QByteArray &line : geometry.out.split('\n')) {
        const QList<QByteArray> pair = line.split('=');
        if (pair.size() != 2)
            continue;
        const int value = pair[1].trimmed().toInt();
        if (pair[0] == "X")
            rect.moveLeft(value);
        else if (pair[0] == "Y")
            rect.moveTop(value);
        else if (pair[0] == "WIDTH")
            rect.setWidth(value);
        else if (pair[0] == "HEIGHT")
            rect.setHeight(value);
    }
    return rect;
}

QImage RosetrixProcess::waitForScreen(const std::function<bool(const QImage &)> &done,
                                      int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    QImage candidate;
    while (!deadline.hasExpired()) {
        const QImage shot = screenshot();
        if (!candidate.isNull() && shot == candidate)
            return shot;
        candidate = (!shot.isNull() && done(shot)) ? shot : QImage();
        if (candidate.isNull())
            QThread::msleep(kPollMs);
    }
    return {};
}

bool RosetrixProcess::click(const QPoint &client)
{
    const QPoint at = onScreen(client);
    // The pointer then leaves the window, so that no hover highlight stays
    // on what the next screenshot compares.
    return xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                    QStringLiteral("click"), QStringLiteral("1"), QStringLiteral("mousemove"),
                    QStringLiteral("0"), QStringLiteral("0")})
        .ok();
}

bool RosetrixProcess::focus(const QString &windowId)
{
    // No window manager: the program's windows take the focus from X directly.
    return xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), windowId}).ok();
}

bool RosetrixProcess::keysToWindow(const QStringList &sequence)
{
    return focus(m_window) && keys(sequence);
}

QStringList RosetrixProcess::visibleWindows() const
{
    const ToolResult found =
        xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                 QString::number(m_process.processId())});
    return QString::fromLatin1(found.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString RosetrixProcess::waitForDialog(const QString &title, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        for (const QString &id : visibleWindows()) {
            if (id == m_window)
                continue;
            const ToolResult name = xdotool({QStringLiteral("getwindowname"), id});
            if (name.ok() && QString::fromUtf8(name.out).trimmed() == title)
                return focus(id) ? id : QString();
        }
        QThread::msleep(kPollMs);
    }
    return {};
}

bool RosetrixProcess::waitUntilGone(const QString &windowId, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        if (!visibleWindows().contains(windowId))
            return true;
        QThread::msleep(kPollMs);
    }
    return false;
}

bool RosetrixProcess::keys(const QStringList &sequence)
{
    return xdotool(
               QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("40")} +
               sequence)
        .ok();
}

bool RosetrixProcess::type(const QString &text)
{
    return xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("10"), text})
        .ok();
}

bool RosetrixProcess::suspend()
{
    return m_process.state() == QProcess::Running &&
           ::kill(static_cast<pid_t>(m_process.processId()), SIGSTOP) == 0;
}

bool RosetrixProcess::resume()
{
    return m_process.state() == QProcess::Running &&
           ::kill(static_cast<pid_t>(m_process.processId()), SIGCONT) == 0;
}

ToolResult RosetrixProcess::xdotool(const QStringList &arguments, int timeoutMs) const
{
    return m_session.run(QStringLiteral("xdotool"), arguments, timeoutMs);
}

} // namespace e2e
