// The document's settings, canvas, background, UNDO and drawing run.

#include "DesignDocument.h"

#include "DrawingRun.h"
#include "ParameterValues.h"
#include "ParameterWriter.h"
#include "SessionKeeper.h"
#include "StepDescription.h"
#include "TraceTarget.h"

#include <QScopeGuard>

namespace rsx {

DesignDocument::DesignDocument(Questions &questions, Keeps keeps, QObject *parent)
    : QObject(parent), m_questions(&questions), m_keeps(keeps)
{
    m_panel.setObserver(this);
    m_history.setListener([this] { note(Change::History); });
}

DesignDocument::~DesignDocument()
{
    m_panel.setObserver(nullptr);
    m_history.setListener({});
}

void DesignDocument::note(Changes what)
{
    ++m_changes;
    if (what & (Change::Settings | Change::Background | Change::Extras))
        ++m_designChanges;
    emit changed(what);
}

MsgAnswer DesignDocument::ask(const QString &prompt, const QString &title, MsgButtons buttons,
                              MsgIcon icon, MsgAnswer defaultButton) const
{
    return m_questions->message(MessageRequest{prompt, title, buttons, icon, defaultButton});
}

// ---- Settings ------------------------------------------------------------------

void DesignDocument::panelChanged(const std::vector<ControlId> &changed)
{
    emit settingsChanged(changed);
    note(Change::Settings);
}

DesignParameters DesignDocument::design() const
{
    DesignParameters p = m_panel.design();
    p.backcolour = background();
    p.extras = m_extras;
    return p;
}

void DesignDocument::setExtras(const DesignExtras &extras)
{
    if (extras == m_extras)
        return;
    m_extras = extras;
    note(Change::Extras);
}

FieldValue DesignDocument::field(Field field) const
{
    if (field != Field::BackColour)
        return m_panel.field(field);
    FieldValue v;
    v.number = background();
    return v;
}

bool DesignDocument::applyField(Field field, const FieldValue &value)
{
    if (field == Field::BackColour) {
        changeBackground(value.number);
        return true;
    }
    return m_panel.applyField(field, value);
}

std::string DesignDocument::designText() const
{
    return formatDesign(parameterValuesOf(design()), m_extras);
}

// ---- Canvas and background --------------------------------------------------------

// The canvas takes the colour even when it is its own: setting it wipes the
// picture, as the background command has always done.
void DesignDocument::showBackground(ColourValue colour)
{
    const bool changes = m_canvas.backcolour() != colour;
    m_canvas.setBackcolour(colour);
    if (changes)
        note(Change::Background);
    m_panel.setBackgroundSwatch(colour);
}

void DesignDocument::changeBackground(ColourValue colour)
{
    showBackground(colour);
    clearWithUndo();
    // A Load's background is one step with the Load.
    if (m_loading)
        m_loadTookBackground = true;
    else
        record(StepKind::Background);
}

// ---- UNDO ---------------------------------------------------------------------------

void DesignDocument::takesnapshot()
{
    m_undoSnapshot = m_canvas.snapshot();
}

void DesignDocument::restoresnapshot()
{
    // Before the first snapshot (reachable through the Edit menu's Undo,
    // which is never disabled) there is nothing to go back to but a blank
    // canvas.
    if (m_undoSnapshot.isNull())
        m_canvas.clear();
    else
        m_canvas.restore(m_undoSnapshot);
    note(Change::Canvas);
}

void DesignDocument::setUndoAvailable(bool available)
{
    m_undoAvailable = available;
    note(Change::Undo);
}

// During a drawing run this offers UNDO although the run goes on; the run's
// own ending offers it again.
void DesignDocument::clearWithUndo()
{
    takesnapshot();
    setUndoAvailable(true);
    m_canvas.clear();
    note(Change::Canvas);
}

void DesignDocument::undo()
{
    restoresnapshot();
    setUndoAvailable(false);
    record(StepKind::Undo);
}

void DesignDocument::clear()
{
    clearWithUndo();
    record(StepKind::Clear);
}

// ---- The drawing run ------------------------------------------------------------------

// The run reads a setting at every point, so settings() answers from a copy
// of the design, taken at the start and again between curves once the
// settings or the background have changed (only work let through between
// curves can change them).
class DesignDocument::RunHost : public DrawingHost {
public:
    explicit RunHost(DesignDocument &document)
        : m_document(document), m_settings(document.design()), m_seen(document.m_designChanges)
    {
    }

    const DesignParameters &settings() override { return m_settings; }
    void takesnapshot() override { m_document.takesnapshot(); }

    void refuse(const std::string &prompt, const std::string &title) override
    {
        m_refused = true;
        m_document.ask(QString::fromStdString(prompt), QString::fromStdString(title),
                       MsgButtons::Ok, MsgIcon::Exclamation, MsgAnswer::Ok);
        emit m_document.runRefused();
    }

    void phase(RunPhase phase) override
    {
        if (phase != RunPhase::Ended) {
            emit m_document.runPhase(phase);
            return;
        }
        // However the run ended, UNDO goes back to the picture before it.
        m_document.m_undoAvailable = true;
        m_document.m_stopRequested = false;
        emit m_document.runPhase(phase);
        m_document.note(Change::Undo);
    }

    bool betweenCurves(const RunProgress &progress) override
    {
        emit m_document.runYields();
        if (m_document.m_designChanges != m_seen) {
            m_settings = m_document.design();
            m_seen = m_document.m_designChanges;
        }
        // Closing between two curves ends the run at once, whatever became
        // of the stop flag.
        if (m_document.m_stopRequested || m_document.m_closed)
            return false;
        emit m_document.runProgress(progress.done, progress.total);
        return true;
    }

    bool refused() const { return m_refused; }

private:
    DesignDocument &m_document;
    DesignParameters m_settings;
    std::uint64_t m_seen;
    bool m_refused = false;
};

bool DesignDocument::draw()
{
    // Runs never nest (a stop lets DRAW be clicked before the run has
    // ended), and a closed document draws no more.
    if (m_drawing || m_closed)
        return false;
    m_drawing = true;
    note(Change::Run);
    const auto done = qScopeGuard([this] {
        m_drawing = false;
        note(Change::Run | Change::Canvas);
    });

    RunHost host(*this);
    // The settings as they were at the click, for the history.
    std::string text;
    QString description;
    if (m_keeps == Keeps::Steps) {
        text = designText();
        description = describeDesign(design());
    }
    if (m_traceTarget) {
        TeeTarget both(m_canvas, *m_traceTarget);
        drawdesign(host, both);
    } else {
        drawdesign(host, m_canvas);
    }
    if (host.refused())
        return false;
    record(StepKind::Draw, description, std::move(text));
    return true;
}

void DesignDocument::requestStop()
{
    m_stopRequested = true;
    if (m_drawing)
        setUndoAvailable(true);
}

void DesignDocument::close()
{
    m_closed = true;
    m_stopRequested = true;
}

} // namespace rsx
