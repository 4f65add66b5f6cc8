// Load and Save of the design parameters.

#include "Form1.h"

namespace rsx {

void Form1::loadDesign() {}

void Form1::saveDesign() {}

} // namespace rsx
