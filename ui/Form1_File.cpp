// Save and Load of the design parameters (the .rsx file). Both commands take
// the undo snapshot first and end by putting it back, so the picture stays as
// it was and the step before them can no longer be undone.

#include "FileQuestions.h"
#include "Form1.h"

#include "ui_Form1.h"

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

void Form1::wireFiles()
{
    connect(ui->loadAction, &QAction::triggered, this, &Form1::loadDesign);
    connect(ui->saveAction, &QAction::triggered, this, &Form1::saveDesign);
    // The menu entry names the last file Load found.
    connect(&m_document, &DesignDocument::fileChosen, this, [this](const QString &bareName) {
        ui->lastLoadedAction->setText(
            menuCaptionText(QStringLiteral("Last file loaded = ") + bareName));
    });
}

void Form1::saveDesign()
{
    m_document.takesnapshot();

    m_commonDialog.defaultExt = QStringLiteral("rsx");
    m_commonDialog.filter = QStringLiteral("Rosetrix (*.rsx)");
    m_commonDialog.fileName = unchosenName();
    m_commonDialog.showSave();
    const QString name = m_commonDialog.fileName;
    const bool chosen = name != unchosenName();

    if (chosen && !overwriteAllowed(*m_dialogs, name))
        return; // the canvas is not restored and UNDO keeps its state

    // Only a name holding ".rsx" in lower case is written; any other name
    // writes nothing and says nothing.
    if (chosen && name.contains(QLatin1String(".rsx"), Qt::CaseSensitive) &&
        m_document.saveFile(name))
        rememberDesign(name);
    m_document.restoresnapshot();
    m_document.setUndoAvailable(false);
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

void Form1::loadDesignText(const QString &text)
{
    if (m_document.loadText(text) == LoadOutcome::Loaded)
        focusDraw();
}

void Form1::loadDesignFile(const QString &path)
{
    if (m_document.loadFile(path) != LoadOutcome::Loaded)
        return;
    rememberDesign(path);
    focusDraw();
}

} // namespace rsx
