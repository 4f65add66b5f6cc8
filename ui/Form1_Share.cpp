// The design as one line of text, for a chat message, a mail or a forum
// post: Edit > Copy design as text puts it on the clipboard, Edit > Paste
// design loads it from any text that holds it, as Load loads a file.

#include "DesignText.h"
#include "Form1.h"

#include <QClipboard>
#include <QGuiApplication>

namespace rsx {

void Form1::copyDesignText()
{
    QGuiApplication::clipboard()->setText(designAsText(m_document.designText()));
}

void Form1::pasteDesign()
{
    loadDesignText(QGuiApplication::clipboard()->text());
}

} // namespace rsx
