#include "ButtonLook.h"

#include "ColourQt.h"

#include <QColor>
#include <QPushButton>
#include <QVariant>

namespace rsx {

namespace {

// The colour a fraction t of the way from a to b.
QColor mixed(const QColor &a, const QColor &b, double t)
{
    const auto channel = [t](int from, int to) { return int(from + (to - from) * t + 0.5); };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()),
                  channel(a.blue(), b.blue()));
}

// A two-pixel edge of two one-pixel lines: a gradient with a hard step in the
// middle, since a style sheet border has one brush a side. Style sheet
// gradients span the side they paint, from the widget's outline (0) inwards
// for the top and left sides and from the inside outwards (0 to 1) for the
// bottom and right ones. A gradient keeps one stop per position, so the
// second colour starts just past the middle.
QString edge(bool horizontalSide, const QColor &first, const QColor &second)
{
    return QStringLiteral("qlineargradient(x1:0, y1:0, x2:%1, y2:%2, stop:0 %3, stop:0.5 %3, "
                          "stop:0.501 %4, stop:1 %4)")
        .arg(horizontalSide ? 0 : 1)
        .arg(horizontalSide ? 1 : 0)
        .arg(first.name(), second.name());
}

// The four border colours of one look: top and left first (outer, inner),
// then bottom and right (inner, outer).
QString sides(const QColor &topLeftOuter, const QColor &topLeftInner,
              const QColor &bottomRightInner, const QColor &bottomRightOuter)
{
    return QStringLiteral("border-top-color: %1; border-left-color: %2; "
                          "border-bottom-color: %3; border-right-color: %4;")
        .arg(edge(true, topLeftOuter, topLeftInner), edge(false, topLeftOuter, topLeftInner),
             edge(true, bottomRightInner, bottomRightOuter),
             edge(false, bottomRightInner, bottomRightOuter));
}

} // namespace

QString colourButtonStyleSheet(ColourValue face)
{
    const QColor colour = toQColor(face);
    const QColor white(255, 255, 255);
    const QColor black(0, 0, 0);
    // Half way to white and a third of the way to black: on the window's grey
    // these are the classic light and shadow greys. A white face keeps a grey
    // shadow and a black one a grey light, beside the white and black lines.
    const QColor light = mixed(colour, white, 0.5);
    const QColor shadow = mixed(colour, black, 1.0 / 3.0);
    // Focus frames the button in black, as a default button was. The pressed
    // rule comes last, so a button down with the focus looks down; its caption
    // moves a pixel right and down with the face.
    return QStringLiteral("QPushButton { background-color: %1; border-style: solid; "
                          "border-width: 2px; %2 }"
                          "QPushButton:focus { %3 }"
                          "QPushButton:pressed { %4 padding-left: 2px; padding-top: 2px; }")
        .arg(colour.name(), sides(white, light, shadow, black), sides(black, white, shadow, black),
             sides(shadow, black, light, white));
}

void setButtonColour(QPushButton *button, ColourValue colour)
{
    button->setProperty(kColourProperty, colour);
    // A style sheet, because several styles ignore a palette's button colour.
    button->setStyleSheet(colourButtonStyleSheet(colour));
}

ColourValue buttonColour(const QPushButton *button)
{
    return button->property(kColourProperty).toInt();
}

} // namespace rsx
