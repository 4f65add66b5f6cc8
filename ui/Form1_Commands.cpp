// The window's own commands: Quit, Reset ALL parameters, Reset colours,
// RANDOM and the palette colour pickers. Their questions are the window's;
// what they do to the settings is the panel model's.

#include "Form1.h"
#include "MoreSettingsWindow.h"
#include "PieceCheck.h"
#include "ToyKit.h"

#include "ui_Form1.h"

#include <QCoreApplication>

namespace rsx {

void Form1::quitClicked()
{
    if (ask(QStringLiteral("Do you really want to quit ?"), QStringLiteral("Quit program."),
            MsgButtons::YesNo, MsgIcon::Question, MsgAnswer::No) != MsgAnswer::Yes)
        return;
    // A drawing run in progress sees the stop flag at its next curve and
    // returns to the event loop, which then ends. The window is only hidden
    // here: it may be deep inside a handler that still uses it.
    m_document.close();
    // Nothing is kept for the next start.
    m_document.discardSession();
    hide();
    QCoreApplication::exit(0);
}

void Form1::resetClicked()
{
    if (ask(QStringLiteral("Do you really want to reset ALL parameters?"),
            QStringLiteral("Reset ALL parameters?"), MsgButtons::YesNo, MsgIcon::Question,
            MsgAnswer::No) != MsgAnswer::Yes)
        return;
    m_document.panel().resetAll();
    m_document.setExtras(DesignExtras());
    ui->settingsTabs->setCurrentIndex(0);
    m_document.setUndoAvailable(true);
    focusDraw();
}

void Form1::resetColoursClicked()
{
    m_document.panel().resetColours();
}

void Form1::randomClicked()
{
    if (ask(QStringLiteral("Choose random Large Wheel , Small Wheel & Colour?"),
            QStringLiteral("Random Wheel Sizes"), MsgButtons::YesNo, MsgIcon::None,
            MsgAnswer::Yes) != MsgAnswer::Yes)
        return;
    m_document.panel().randomWheelsAndColours(*m_random);
    if (MoreSettingsWindow::randomPicksPiece()) {
        // A piece the new wheels can be drawn on; after a few tries the
        // piece stays as it was.
        const DesignParameters design = m_document.design();
        DesignExtras extras = m_document.extras();
        for (int tries = 0; tries < 8; ++tries) {
            const PieceSettings piece = randomPiece(*m_random, extras.piece);
            if (pieceRunProblem(piece, design.largewheel, design.smallwheel, design.designtype)
                    .empty()) {
                extras.piece = piece;
                m_document.setExtras(extras);
                break;
            }
        }
    }
}

void Form1::paletteClicked(int index)
{
    m_commonDialog.color =
        m_document.field(Field::Colours).colours[static_cast<std::size_t>(index)];
    m_commonDialog.showColor();
    m_document.panel().setSwatchColour(index, m_commonDialog.color);
    focusDraw();
}

} // namespace rsx
