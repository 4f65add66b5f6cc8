#pragma once

#include <string>

namespace rsx {

struct DesignParameters;

// The changes the drawing run makes to the window, one call per step so that
// the run alone decides their order. The window applies each one at once.
enum class WindowStep {
    // After a refused DRAW, once the message is closed: settingsTabs brings page
    // WHEELS to the front.
    ShowWheelsPage,

    // Start of a run, before anything is drawn: stopButton enabled, settingsTabs
    // hidden (the stop button beneath it shows), stopdraw and stopd enabled.
    ShowStopButton,
    // Start of a run, after the pen is set: progressBar shown, the hourglass
    // pointer, DRAW (drawButton), UNDO (undoButton) and CLEAR (clearButton) disabled.
    ShowBusy,

    // End of a run, in this order, however it ended:
    HideStopButton,  // stopButton disabled, settingsTabs shown again
    EnableButtons,   // DRAW, UNDO and CLEAR enabled
    HideBusy,        // progressBar hidden, the standard arrow pointer
    FocusDraw,       // DRAW gets the keyboard focus
    ClearCancel,     // g_cancel = 0
    DisableStopMenu, // stopdraw and stopd disabled
};

// What the drawing run sees of the window: the live settings, the undo
// snapshot, one message, the window's state, the event pump, the stop flag
// and the progress bar. Everything runs on the GUI thread; the run calls
// processEvents() once per curve and nowhere else, so every other call
// happens with no event handled in between.
class DrawingHost {
public:
    virtual ~DrawingHost() = default;

    // The settings as the control panel shows them at this moment. The run
    // calls this at every moment at which it reads a setting (per run, per
    // curve, per point, per colour step), so it must be cheap; the reference
    // is used only until the next call and never across processEvents().
    virtual const DesignParameters &settings() = 0;

    // The undo snapshot of the canvas, taken first on every DRAW click.
    virtual void takesnapshot() = 0;

    // A modal message box with the exclamation icon and an OK button;
    // returns when the user has closed it.
    virtual void showExclamation(const std::string &prompt, const std::string &title) = 0;

    virtual void applyWindowStep(WindowStep step) = 0;

    // Lets the window handle its pending events (stop, menus, RANDOM, ...)
    // and brings the visible canvas up to date.
    virtual void processEvents() = 0;

    // g_cancel is not 0. The window may also answer true while the program
    // is quitting, so that the run ends at once.
    virtual bool cancelRequested() = 0;

    // The width of the progress bar progressBar in the window's horizontal unit;
    // its left end stays where it is.
    virtual void setProgressWidth(float width) = 0;
};

} // namespace rsx
