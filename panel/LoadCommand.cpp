#include "LoadCommand.h"

#include "DesignText.h"
#include "ParameterFile.h"
#include "PieceCheck.h"

#include <QDir>
#include <QFileInfo>

#include <functional>
#include <optional>
#include <string>

namespace rsx {

const QString &unchosenDesignName()
{
    static const QString name = QStringLiteral("*.rsx");
    return name;
}

namespace {

using Say = std::function<void(const QString &, const QString &, MsgIcon)>;

// Why the control of a step turned the step's value away.
std::string refusalMessage(FileVersion version, const RefusedStep &refused)
{
    const ApplyStep &step = refused.step;
    const std::string what = step.valueNumber > 0
                                 ? "Value " + std::to_string(step.valueNumber) + " (" +
                                       valueName(version, step.valueNumber) + ")"
                                 : std::string("The value for ") + fieldInfo(step.field).name;
    return what + " is " + std::to_string(step.value) + ", outside its range " +
           std::to_string(refused.lowest) + " to " + std::to_string(refused.highest) + ".";
}

// What every Load does once the design's text has been read and checked:
// the note on an old layout, the values applied in Load's order, and the
// snapshot put back.
LoadOutcome applyRead(PanelModel &panel, const LoadResult &read, const QString &source,
                      LoadHost &host, const Say &say)
{
    // Old layouts have no handling of a refused value of their own: a value
    // its control would turn away refuses the whole file before anything
    // changes, found by running the order on a copy of the panel. A 3.0
    // file is taken whole or not at all, its piece checked first.
    std::string problem = read.problem;
    const bool checkedWhole =
        read.ok() && (read.design->isOldVersion() || read.design->version == FileVersion::V3_0);
    if (read.ok())
        problem = pieceProblem(read.design->extras.piece);
    if (checkedWhole && problem.empty())
        if (const auto refused = panel.firstRefusedStep(*read.design))
            problem = refusalMessage(read.design->version, *refused);
    if (!read.ok() || !problem.empty()) {
        say(QStringLiteral("%1 cannot be loaded.\r%2").arg(source, QString::fromStdString(problem)),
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
    host.takeExtras(design.extras);
    host.restoresnapshot();
    return LoadOutcome::Loaded;
}

Say sayer(LoadHost &host)
{
    return [&host](const QString &prompt, const QString &title, MsgIcon icon) {
        host.ask(MessageRequest{prompt, title, MsgButtons::Ok, icon, MsgAnswer::Ok});
    };
}

} // namespace

LoadOutcome loadDesignFile(PanelModel &panel, const QString &path, LoadHost &host)
{
    const Say say = sayer(host);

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

    // A picture the program exported carries its design's .rsx text; one
    // that carries none changes nothing, not even the last file's name.
    std::optional<std::string> carried;
    if (isDesignPicture(path)) {
        carried = readDesignInPicture(path);
        if (!carried) {
            say(QStringLiteral("%1 holds no Rosetrix design.").arg(bareName),
                QStringLiteral("Nothing loaded"), MsgIcon::Exclamation);
            return LoadOutcome::NothingLoaded;
        }
    }
    // Before anything is read, so it stays when the load stops later.
    host.fileChosen(bareName);

    // The whole file is read and checked before any control changes: a
    // damaged file leaves the panel, the canvas and UNDO as they were.
    const LoadResult read = carried ? readParameters(*carried) : loadParameterFile(path);
    return applyRead(panel, read, QDir::toNativeSeparators(path), host, say);
}

LoadOutcome loadDesignText(PanelModel &panel, const QString &text, LoadHost &host)
{
    const Say say = sayer(host);
    host.takesnapshot();
    const DesignInText found = designFromText(text);
    switch (found.status) {
    case DesignInText::Status::None:
        say(QStringLiteral("The text holds no Rosetrix design."), QStringLiteral("Nothing loaded"),
            MsgIcon::Exclamation);
        return LoadOutcome::NothingLoaded;
    case DesignInText::Status::Damaged:
        say(QStringLiteral("The Rosetrix design in the text is damaged: "
                           "copy the whole of it again."),
            QStringLiteral("Damaged design text"), MsgIcon::Critical);
        return LoadOutcome::Damaged;
    case DesignInText::Status::Found:
        break;
    }
    return applyRead(panel, readParameters(found.rsx), QStringLiteral("The design text"), host,
                     say);
}

LoadOutcome loadDesignRsx(PanelModel &panel, const std::string &rsx, const QString &source,
                          LoadHost &host)
{
    host.takesnapshot();
    return applyRead(panel, readParameters(rsx), source, host, sayer(host));
}

} // namespace rsx
