#pragma once

#include <string>

namespace rsx {

struct DesignParameters;

// The moments of a run that whoever hosts it may show.
enum class RunPhase {
    Starting, // the checks passed; nothing drawn yet
    PenSet,   // the pen's width and style are set; the curves follow
    Ended,    // the last curve is drawn, or the run was stopped
};

// How far a run has come, as curves drawn of curves in the series (the last
// curve may be cut short by the small wheel running out).
struct RunProgress {
    double done = 0;
    double total = 1;

    double fraction() const { return total > 0 ? done / total : 1.0; }
};

// What a drawing run needs of whoever runs it, in the run's own terms: the
// settings, the undo step, a refusal, its phases, and a pause between curves.
// Everything happens on the host's thread; betweenCurves() is the only place
// where the host may handle other work during a run, so every other call
// happens with nothing handled in between.
class DrawingHost {
public:
    virtual ~DrawingHost() = default;

    // The settings at this moment. The run calls this at every moment at
    // which it reads a setting (per run, per curve, per point, per colour
    // step), so it must be cheap; the reference is used only until the next
    // call and never across betweenCurves().
    virtual const DesignParameters &settings() = 0;

    // The picture before this run, kept for UNDO; taken first, whatever the
    // checks decide.
    virtual void takesnapshot() = 0;

    // The run will not draw these settings: the prompt and title say why.
    // The host tells the user and returns when it has.
    virtual void refuse(const std::string &prompt, const std::string &title) = 0;

    virtual void phase(RunPhase phase) = 0;

    // Before each curve: how far the run has come. The host may handle its
    // pending work here (which may change the settings); false ends the run
    // before this curve.
    virtual bool betweenCurves(const RunProgress &progress) = 0;
};

} // namespace rsx
