#pragma once

namespace rsx {

class DrawTarget;
class DrawingHost;

// The DRAW command: takes the undo snapshot, checks the settings, and draws one
// curve or the whole series of curves that the Automatic options ask for onto
// `target`, reading the settings from `host` at fixed moments (per run, per
// curve, per point, per colour step). Returns when the series has ended, been
// stopped, or was refused. Safe to call again from inside host.processEvents():
// a run keeps all its state to itself.
void drawdesign(DrawingHost &host, DrawTarget &target);

} // namespace rsx
