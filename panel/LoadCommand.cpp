#include "LoadCommand.h"

#include "ParameterFile.h"

#include <QDir>
#include <QFileInfo>

namespace rsx {

const QString &unchosenDesignName()
{
    static const QString name = QStringLiteral("*.rsx");
    return name;
}

LoadOutcome loadDesignFile(PanelModel &panel, const QString &path, LoadHost &host)
{
    const auto say = [&host](const QString &prompt, const QString &title, MsgIcon icon) {
        host.ask(MessageRequest{prompt, title, MsgButtons::Ok, icon, MsgAnswer::Ok});
    };

    host.takesnapshot();
    // The file is used by its full path, so the program's current folder
    // stays as it was; the bare name is what the user sees.
    const QFileInfo file(path);
    const QString bareName = file.fileName();
    if (bareName == unchosenDesignName() || bareName.isEmpty() || !file.isFile()) {
        say(QStringLiteral("Cancel pressed or no such filename."), QStringLiteral("Nothing loaded"),
            MsgIcon::Exclamation);
        return LoadOutcome::NothingLoaded;
    }
    // Before anything is read, so it stays when the load stops later.
    host.fileChosen(bareName);

    // The whole file is read and checked before any control changes: a
    // damaged file leaves the panel, the canvas and UNDO as they were.
    const LoadResult read = loadParameterFile(path, panel.limits());
    if (!read.ok()) {
        say(QStringLiteral("%1 cannot be loaded.\r%2")
                .arg(QDir::toNativeSeparators(path), QString::fromStdString(read.problem)),
            QStringLiteral("Damaged .rsx file"), MsgIcon::Critical);
        return LoadOutcome::Damaged;
    }
    const LoadedDesign &design = *read.design;
    if (design.isOldVersion())
        say(QStringLiteral("This rsx file was saved\rusing Version %1 of\rRosetrix\u00a9\r"
                           "Saving again will convert it to this version")
                .arg(QLatin1String(versionText(design.version))),
            QStringLiteral("Old rsx file loaded"), MsgIcon::Information);

    // A value its control cannot take stops the load where it stands; what
    // was applied before stays, and nothing after it runs.
    if (panel.applyLoaded(design, host)) {
        say(QStringLiteral("Please try to load another."),
            QStringLiteral("Unable to load old .rsx file"), MsgIcon::Critical);
        return LoadOutcome::Stopped;
    }
    host.restoresnapshot();
    return LoadOutcome::Loaded;
}

} // namespace rsx
