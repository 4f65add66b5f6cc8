#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QTextStream;

namespace rsx {

class Form1;

// The program's name and version, as --version and the window caption give
// them: "rosetrix", "2.5.0".
void setApplicationIdentity();
QString applicationVersionText();

// `rosetrix [FILE.rsx]`. Reads `arguments` (program name first, as
// QCoreApplication::arguments() gives them). --help and --version write to
// `out` and give 0; an unknown option or more than one file is a usage error
// on `err` and gives 1. --help-all prints the help with Qt's own options on
// standard output through Qt's parser, which ends the program with 0: the
// options are those of the application made (QApplication: -platform,
// -style...). Otherwise nullopt: the program goes on, and `designPath` is
// the absolute path of the design to open, or empty.
std::optional<int> readCommandLine(const QStringList &arguments, QTextStream &out, QTextStream &err,
                                   QString &designPath);

// Loads `path` through the window's Load command once the event loop runs,
// that is, right after the window shows. A name that is no file (missing, a
// folder) gets a message naming it with the reason instead. An empty path
// does nothing.
void openDesignAtStart(Form1 &window, const QString &path);

} // namespace rsx
