// Load and Save of the design: Load's questions go to the document's
// questions, its canvas steps to the document's canvas and UNDO.

#include "DesignDocument.h"

#include "OutputFile.h"
#include "ParameterFile.h"
#include "ParameterValues.h"

#include <QFileInfo>

#include <utility>

namespace rsx {

// What Load asks of the document. A quiet Load (a step of the history, the
// restored session) leaves the canvas's background as it is.
class DesignDocument::LoadSteps : public LoadHost {
public:
    LoadSteps(DesignDocument &document, bool offersBackground)
        : m_document(document), m_offersBackground(offersBackground)
    {
    }

    MsgAnswer ask(const MessageRequest &request) override
    {
        return m_document.questions().message(request);
    }
    void takesnapshot() override { m_document.takesnapshot(); }
    void restoresnapshot() override { m_document.restoresnapshot(); }
    void fileChosen(const QString &bareName) override { emit m_document.fileChosen(bareName); }
    // After the panel's values, so a Load is one change of the design.
    void takeExtras(const DesignExtras &extras) override { m_document.setExtras(extras); }
    void clearWithUndo() override { m_document.clearWithUndo(); }
    void offerBackground(ColourValue colour) override
    {
        if (!m_offersBackground)
            return;
        if (m_document.ask(QStringLiteral("The background colour will change and clear the "
                                          "current design. Do you want this to happen?"),
                           QStringLiteral("Load new Background Colour?"), MsgButtons::YesNo,
                           MsgIcon::Critical, MsgAnswer::Yes) != MsgAnswer::Yes)
            return;
        m_document.changeBackground(colour);
    }

private:
    DesignDocument &m_document;
    const bool m_offersBackground;
};

LoadOutcome DesignDocument::finishLoad(LoadOutcome outcome, const QString &source)
{
    m_loading = false;
    if (std::exchange(m_loadTookBackground, false))
        record(StepKind::Load, source);
    if (outcome == LoadOutcome::Loaded)
        setUndoAvailable(false);
    return outcome;
}

LoadOutcome DesignDocument::loadFile(const QString &path)
{
    LoadSteps steps(*this, true);
    m_loading = true;
    return finishLoad(rsx::loadDesignFile(m_panel, path, steps), QFileInfo(path).fileName());
}

LoadOutcome DesignDocument::loadText(const QString &text)
{
    LoadSteps steps(*this, true);
    m_loading = true;
    return finishLoad(rsx::loadDesignText(m_panel, text, steps), QStringLiteral("The design text"));
}

LoadOutcome DesignDocument::loadQuietly(const std::string &rsx, const QString &source)
{
    LoadSteps quiet(*this, false);
    return loadDesignRsx(m_panel, rsx, source, quiet);
}

bool DesignDocument::saveFile(const QString &path)
{
    // Written beside the old file and put in its place only when whole, so
    // a failure leaves no partial file and the old one intact.
    const QString reason = saveParameterFile(path, parameterValuesOf(design()), m_extras);
    if (reason.isEmpty())
        return true;
    ask(cannotWriteMessage(path, reason), QStringLiteral("Design parameters not saved"),
        MsgButtons::Ok, MsgIcon::Exclamation, MsgAnswer::Ok);
    return false;
}

bool DesignDocument::useHistoryDesign(int index)
{
    if (index < 0 || index >= m_history.size())
        return false;
    const HistoryStep &step = m_history.at(index);
    if (step.kind != StepKind::Draw || step.design.empty())
        return false;
    const std::string design = step.design; // the load may change the history
    if (loadQuietly(design, QStringLiteral("The design")) != LoadOutcome::Loaded)
        return false;
    setUndoAvailable(false);
    saveSession();
    emit drawFocusRequested();
    return true;
}

} // namespace rsx
