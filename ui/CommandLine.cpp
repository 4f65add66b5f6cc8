#include "CommandLine.h"

#include "Form1.h"
#include "InputFile.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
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

// Why the design at `path` is no file to load, in the renderer's words;
// empty for a file, whose faults Load names itself.
QString whyNoDesignFile(const QString &path)
{
    const QFileInfo info(path);
    if (info.isFile())
        return {};
    if (info.isDir())
        return QStringLiteral("it is a folder");
    if (info.exists())
        return QStringLiteral("it is not a regular file");
    // The system's words: no such file, or a folder on the way that cannot
    // be entered.
    const FileContents opened = readFileStart(path, 0);
    return opened.ok() ? QStringLiteral("No such file or directory") : opened.reason;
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
    // Qt alone has the texts of its own options, and gives them only to its
    // parser's process(), which prints the help on standard output and ends
    // the program.
    if (parser.isSet(QStringLiteral("help-all"))) {
        out.flush();
        err.flush();
        parser.process(arguments);
        return 0;
    }
    if (parser.isSet(help)) {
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
        if (!target || target->document().isClosed())
            return;
        // Load's own answer to a missing file speaks of its dialog's Cancel;
        // a name typed on the command line is named back, with the reason,
        // as the renderer does.
        const QString why = whyNoDesignFile(path);
        if (!why.isEmpty()) {
            target->ask(QStringLiteral("Cannot open the design %1: %2.")
                            .arg(QDir::toNativeSeparators(path), why),
                        QStringLiteral("Nothing loaded"), MsgButtons::Ok, MsgIcon::Exclamation,
                        MsgAnswer::Ok);
            return;
        }
        target->loadDesignFile(path);
    });
}

} // namespace rsx
