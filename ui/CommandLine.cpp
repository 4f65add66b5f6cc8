#include "CommandLine.h"

#include "Form1.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QTextStream>
#include <QTimer>

namespace rsx {

namespace {

const QString kProgram = QStringLiteral("rosetrix");

void usageError(QTextStream &err, const QString &problem)
{
    err << kProgram << ": " << problem << '\n'
        << "Try '" << kProgram << " --help' for more information.\n";
    err.flush();
}

} // namespace

QString applicationVersionText()
{
    return QStringLiteral("%1.%2.%3")
        .arg(ROSETRIX_VERSION_MAJOR)
        .arg(ROSETRIX_VERSION_MINOR)
        .arg(ROSETRIX_VERSION_PATCH);
}

void setApplicationIdentity()
{
    QCoreApplication::setApplicationName(kProgram);
    QCoreApplication::setApplicationVersion(applicationVersionText());
}

std::optional<int> readCommandLine(const QStringList &arguments, QTextStream &out, QTextStream &err,
                                   QString &designPath)
{
    designPath.clear();
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Draws designs of one wheel rolling inside or around another."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(
        QStringLiteral("FILE"),
        QStringLiteral("A design to open at start: a design file (.rsx), or a picture that "
                       "Rosetrix exported (.png, .svg, .pdf) and that carries its design."),
        QStringLiteral("[FILE]"));

    // parse(), not process(): the answers go to the given streams and the
    // caller ends the program, so this runs in tests too.
    if (!parser.parse(arguments)) {
        usageError(err, parser.errorText());
        return 1;
    }
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        out << parser.helpText();
        out.flush();
        return 0;
    }
    if (parser.isSet(version)) {
        out << kProgram << ' ' << applicationVersionText() << '\n';
        out.flush();
        return 0;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        usageError(err, QStringLiteral("Only one design file can be opened."));
        return 1;
    }
    if (!files.isEmpty() && !files.constFirst().isEmpty())
        designPath = QFileInfo(files.constFirst()).absoluteFilePath();
    return std::nullopt;
}

void openDesignAtStart(Form1 &window, const QString &path)
{
    if (path.isEmpty())
        return;
    QPointer<Form1> target(&window);
    QTimer::singleShot(0, &window, [target, path] {
        if (target && !target->isQuitting())
            target->loadDesignFile(path);
    });
}

} // namespace rsx
