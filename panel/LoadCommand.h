#pragma once

#include "Messages.h"
#include "PanelModel.h"

#include <QString>

#include <string>

namespace rsx {

// What the Load command needs besides the panel: the questions, the undo
// snapshot and the canvas.
class LoadHost : public LoadCanvas {
public:
    virtual MsgAnswer ask(const MessageRequest &request) = 0;
    virtual void takesnapshot() = 0;
    virtual void restoresnapshot() = 0;
    // The file's bare name, once it is known to exist (before it is read).
    virtual void fileChosen(const QString & /*bareName*/) {}
    // The settings beyond the classic panel that a loaded design brings
    // (the classic ones for a file of a classic layout), once the panel has
    // taken every value.
    virtual void takeExtras(const DesignExtras & /*extras*/) {}
};

enum class LoadOutcome {
    NothingLoaded, // no such file (or the dialog was cancelled)
    Damaged,       // the file was read and refused; nothing changed
    Stopped,       // a value its control could not take stopped the load
    Loaded,
};

// Load with the file named: takes the undo snapshot, reads and checks the
// whole file, tells of an old layout, applies it in Load's order, hands the
// host its extras, and puts the snapshot back, with the messages of the
// window's Load. A 3.0 file, like an old layout, is checked whole first
// (its piece, and every value on a copy of the panel) and is applied
// entirely or not at all. `path` as the user
// chose it ("*.rsx" when the dialog was cancelled).
LoadOutcome loadDesignFile(PanelModel &panel, const QString &path, LoadHost &host);

// A picture the program exported (.png, .svg, .pdf) is loaded with the
// design it carries; one that carries none says so and changes nothing.

// Load with the design a text holds in its text form ("rosetrix:..."),
// anywhere in the text: the same checks, messages and apply order as a file.
// A text with no design, or a damaged one, says so and changes nothing.
LoadOutcome loadDesignText(PanelModel &panel, const QString &text, LoadHost &host);

// Load with a design's .rsx text as Save wrote it (a step of the history):
// the same checks, messages and apply order as a file, named `source` in
// its messages.
LoadOutcome loadDesignRsx(PanelModel &panel, const std::string &rsx, const QString &source,
                          LoadHost &host);

// The name the open dialog leaves when it is cancelled; the tests against
// it are exact and case-sensitive.
const QString &unchosenDesignName();

} // namespace rsx
