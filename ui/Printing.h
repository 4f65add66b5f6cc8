#pragma once

class QPrinter;

namespace rsx {

class CanvasImage;

// Prints the picture on one page of `printer`: centred and scaled to fit the
// printable area, as vectors.
void printPicture(QPrinter &printer, const CanvasImage &picture);

} // namespace rsx
