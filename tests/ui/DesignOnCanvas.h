#pragma once

#include "ColourQt.h"
#include "DesignCanvas.h"
#include "Form1.h"

#include "ui_Form1.h"

#include <QImage>

namespace rsxtest {

// Colours that differ from one another in the lowest bit of each channel, so
// a writer or a copy that rounds any of them shows.
inline constexpr rsx::ColourValue kDesignColours[] = {
    rsx::makeColour(1, 2, 3), rsx::makeColour(254, 253, 252), rsx::makeColour(0, 255, 0),
    rsx::makeColour(18, 52, 86), rsx::makeColour(200, 0, 129)};

// Where drawDesign puts a dot of 9 pixels in kDesignColours[4], in pixels.
inline constexpr int kDotX = 300;
inline constexpr int kDotY = 100;

// A small design of lines, dashed lines, dots and circles in several colours,
// drawn with the primitives as a drawing run draws them.
inline void drawDesign(rsx::DesignCanvas &canvas)
{
    canvas.setDrawStyle(0);
    canvas.setDrawWidth(1);
    canvas.plotstart(150, 150, kDesignColours[0]);
    canvas.lineto(6000, 300, kDesignColours[0]);
    canvas.lineto(3000, 6000, kDesignColours[1]);
    canvas.setDrawWidth(5);
    canvas.plotstart(300, 5800, kDesignColours[2]);
    canvas.lineto(6200, 5000, kDesignColours[2]);
    canvas.setDrawWidth(1);
    canvas.setDrawStyle(1);
    canvas.circle(3180, 3165, 2000, kDesignColours[3]);
    canvas.setDrawStyle(0);
    canvas.setDrawWidth(9);
    canvas.dot(kDotX * rsx::DesignCanvas::kTwipsPerPixel, kDotY * rsx::DesignCanvas::kTwipsPerPixel,
               kDesignColours[4]);
}

// What DRAW does around its curves as far as the undo goes: the snapshot
// first, UNDO disabled while drawing and enabled at the end.
inline void drawLikeRun(rsx::Form1 &form)
{
    form.document().takesnapshot();
    form.testUi().undoButton->setEnabled(false);
    drawDesign(form.document().canvas());
    form.refreshCanvas();
    form.testUi().undoButton->setEnabled(true);
}

// The whole canvas blank in one colour, in the canvas's own pixel format.
inline QImage blankImage(rsx::ColourValue colour)
{
    QImage image(rsx::DesignCanvas::kWidth, rsx::DesignCanvas::kHeight, QImage::Format_RGB32);
    image.fill(rsx::toQRgb(colour));
    return image;
}

} // namespace rsxtest
