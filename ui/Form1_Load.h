#pragma once

namespace rsx {

class Form1;
struct LoadedDesign;

// Puts a parameter file that has been read and checked on the panel, in the
// fixed order of the Load command, writing each value into its control so
// that the control's own handler runs whenever the value changes, and then
// offers the file's background colour. Each value is checked against its
// control as the control is at that moment (the small wheel's maximum follows
// the large wheel); the first one the control cannot take stops everything
// with a message, and false is returned. The controls set before it keep
// their new values.
bool applyLoadedDesign(Form1 &window, const LoadedDesign &design);

} // namespace rsx
