// Save and Load of the design parameters (the .rsx file). Both commands take
// the undo snapshot first and end by putting it back, so the picture stays as
// it was and the step before them can no longer be undone.

#include "FileQuestions.h"
#include "Form1.h"
#include "Form1_Load.h"
#include "OutputFile.h"
#include "ParameterFile.h"

#include "ui_Form1.h"

#include <QDir>
#include <QFileInfo>

namespace rsx {

namespace {

const QString &unchosenName()
{
    // The dialog leaves this name when it is cancelled; the tests against it
    // are exact and case-sensitive.
    static const QString name = QStringLiteral("*.rsx");
    return name;
}

// A menu caption shows "&" as an access key; the file's name should show as
// it is.
QString menuCaptionText(QString text)
{
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

void Form1::saveDesign()
{
    takesnapshot();

    m_commonDialog.defaultExt = QStringLiteral("rsx");
    m_commonDialog.filter = QStringLiteral("Rosetrix (*.rsx)");
    m_commonDialog.fileName = unchosenName();
    m_commonDialog.showSave();
    const QString name = m_commonDialog.fileName;
    const bool chosen = name != unchosenName();

    if (chosen && !overwriteAllowed(*this, name))
        return; // the canvas is not restored and UNDO keeps its state

    // Only a name holding ".rsx" in lower case is written; any other name
    // writes nothing and says nothing.
    if (chosen && name.contains(QLatin1String(".rsx"), Qt::CaseSensitive)) {
        const ParameterValues values = parameterValuesOf(readParameters());
        // Written beside the old file and put in its place only when whole,
        // so a failure leaves no partial file and the old one intact.
        const QString reason = saveParameterFile(name, values);
        if (!reason.isEmpty())
            ask(cannotWriteMessage(name, reason), QStringLiteral("Design parameters not saved"),
                MsgButtons::Ok, MsgIcon::Exclamation, MsgAnswer::Ok);
        else
            rememberDesign(name);
    }
    restoresnapshot();
    ui->undoButton->setEnabled(false);
}

void Form1::loadDesign()
{
    m_commonDialog.defaultExt = QStringLiteral("rsx");
    m_commonDialog.filter = QStringLiteral("*.rsx");
    m_commonDialog.fileName = unchosenName();
    m_commonDialog.showOpen();
    // Cancel leaves the unchosen name, which loadDesignFile answers as it
    // answers a missing file.
    loadDesignFile(m_commonDialog.fileName);
}

void Form1::loadDesignFile(const QString &path)
{
    takesnapshot();
    // The file is used by its full path, so the program's current folder
    // stays as it was; the bare name is what the user sees.
    const QFileInfo file(path);
    const QString bareName = file.fileName();
    if (bareName == unchosenName() || bareName.isEmpty() || !file.isFile()) {
        ask(QStringLiteral("Cancel pressed or no such filename."), QStringLiteral("Nothing loaded"),
            MsgButtons::Ok, MsgIcon::Exclamation, MsgAnswer::Ok);
        return;
    }

    // Before anything is read, so it stays when the load stops later.
    ui->lastLoadedAction->setText(
        menuCaptionText(QStringLiteral("Last file loaded = ") + bareName));

    // The whole file is read and checked before any control changes: a
    // damaged file leaves the panel, the canvas and UNDO as they were.
    const LoadResult read = loadParameterFile(
        path, PanelLimits{ui->largeWheelSlider->value(), ui->smallWheelSlider->maximum()});
    if (!read.ok()) {
        ask(QStringLiteral("%1 cannot be loaded.\r%2")
                .arg(QDir::toNativeSeparators(path), QString::fromStdString(read.problem)),
            QStringLiteral("Damaged .rsx file"), MsgButtons::Ok, MsgIcon::Critical, MsgAnswer::Ok);
        return;
    }
    const LoadedDesign &design = *read.design;
    m_drawingMode = design.values.text(Field::DrawingMode);
    if (design.isOldVersion())
        ask(QStringLiteral("This rsx file was saved\rusing Version %1 of\rRosetrix\u00a9\r"
                           "Saving again will convert it to this version")
                .arg(QLatin1String(versionText(design.version))),
            QStringLiteral("Old rsx file loaded"), MsgButtons::Ok, MsgIcon::Information,
            MsgAnswer::Ok);

    // A value its control cannot take stops the load where it stands; what
    // was applied before stays, and nothing after it runs.
    if (!applyLoadedDesign(*this, design))
        return;

    restoresnapshot();
    ui->undoButton->setEnabled(false);
    rememberDesign(path);
    focusDraw();
}

} // namespace rsx
