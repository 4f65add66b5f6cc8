#include "DisplayCheck.h"

#include <QByteArray>
#include <QStringList>
#include <QtGlobal>

#ifdef ROSETRIX_HAVE_XCB
#include <xcb/xcb.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#endif

namespace rsx {

namespace {

// Qt takes its own options with one dash or two: "-platform xcb", "--platform xcb".
QByteArray qtOption(int argc, char **argv, const char *name)
{
    for (int i = 1; i + 1 < argc; ++i) {
        QByteArray arg(argv[i]);
        if (arg.startsWith("--"))
            arg.remove(0, 1);
        if (arg == name)
            return QByteArray(argv[i + 1]);
    }
    return QByteArray();
}

#ifdef ROSETRIX_HAVE_XCB

// The X server's own handshake, with its authorisation, as Qt's X platform
// makes it: a socket that exists but refuses the client counts as no display.
bool xDisplayAnswers(const QByteArray &name)
{
    xcb_connection_t *connection = xcb_connect(name.constData(), nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

// A Wayland compositor takes any client on its socket; being able to connect
// is what the Wayland platform needs.
bool waylandDisplayAnswers(const QByteArray &name)
{
    QByteArray path = name;
    if (!path.startsWith('/')) {
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        if (runtime.isEmpty())
            return false;
        path = runtime + '/' + name;
    }
    sockaddr_un address{};
    if (std::size_t(path.size()) >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool answers =
        ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return answers;
}

#endif

} // namespace

QString whyNoDisplay(int argc, char **argv)
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
        !qtOption(argc, argv, "-platform").isEmpty())
        return QString();
#ifdef ROSETRIX_HAVE_XCB
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    if (!wayland.isEmpty() && waylandDisplayAnswers(wayland))
        return QString();
    // The X platform's -display option comes before the DISPLAY variable.
    QByteArray x = qtOption(argc, argv, "-display");
    if (x.isEmpty())
        x = qgetenv("DISPLAY");
    if (!x.isEmpty() && xDisplayAnswers(x))
        return QString();

    QStringList why;
    why << (x.isEmpty()
                ? QStringLiteral("DISPLAY is not set")
                : QStringLiteral("the X display %1 did not answer").arg(QString::fromLocal8Bit(x)));
    if (!wayland.isEmpty())
        why << QStringLiteral("the Wayland display %1 did not answer")
                   .arg(QString::fromLocal8Bit(wayland));
    return why.join(QStringLiteral("; "));
#else
    // Elsewhere the desktop is always there.
    return QString();
#endif
}

} // namespace rsx
