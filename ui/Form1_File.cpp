// Save and Load of the design parameters (the .rsx file). Both commands take
// the undo snapshot first and end by putting it back, so the picture stays as
// it was and the step before them can no longer be undone.

#include "FileQuestions.h"
#include "Form1.h"
#include "LoadCommand.h"
#include "OutputFile.h"
#include "ParameterFile.h"

#include "ui_Form1.h"

#include <QDir>
#include <QFileInfo>

#include <utility>

namespace rsx {

namespace {

const QString &unchosenName()
{
    return unchosenDesignName();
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

// What Load asks of the window: its questions, its undo snapshot, its
// canvas and the menu entry that names the last file.
class Form1::LoadSteps : public LoadHost {
public:
    explicit LoadSteps(Form1 &window) : m_window(window) {}

    MsgAnswer ask(const MessageRequest &request) override
    {
        return m_window.m_dialogs->message(request);
    }
    void takesnapshot() override { m_window.takesnapshot(); }
    void restoresnapshot() override { m_window.restoresnapshot(); }
    void fileChosen(const QString &bareName) override
    {
        m_window.ui->lastLoadedAction->setText(
            menuCaptionText(QStringLiteral("Last file loaded = ") + bareName));
    }
    void clearWithUndo() override { m_window.clearWithUndo(); }
    void offerBackground(ColourValue colour) override
    {
        if (m_window.ask(QStringLiteral("The background colour will change and clear the "
                                        "current design. Do you want this to happen?"),
                         QStringLiteral("Load new Background Colour?"), MsgButtons::YesNo,
                         MsgIcon::Critical, MsgAnswer::Yes) != MsgAnswer::Yes)
            return;
        m_window.changeBackground(colour);
    }

private:
    Form1 &m_window;
};

void Form1::loadDesignText(const QString &text)
{
    LoadSteps steps(*this);
    m_loadingDesign = true;
    const LoadOutcome outcome = rsx::loadDesignText(m_panel, text, steps);
    m_loadingDesign = false;
    if (std::exchange(m_loadTookBackground, false))
        recordStep(StepKind::Load, QStringLiteral("The design text"));
    if (outcome != LoadOutcome::Loaded)
        return;
    ui->undoButton->setEnabled(false);
    focusDraw();
}

void Form1::loadDesignFile(const QString &path)
{
    LoadSteps steps(*this);
    m_loadingDesign = true;
    const LoadOutcome outcome = rsx::loadDesignFile(m_panel, path, steps);
    m_loadingDesign = false;
    if (std::exchange(m_loadTookBackground, false))
        recordStep(StepKind::Load, QFileInfo(path).fileName());
    if (outcome != LoadOutcome::Loaded)
        return;
    ui->undoButton->setEnabled(false);
    rememberDesign(path);
    focusDraw();
}

} // namespace rsx
