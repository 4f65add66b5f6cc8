#include "DrawnList.h"

#include "RasterPainter.h"

namespace rsx {

void replay(const DrawnList &list, RasterPainter &painter)
{
    painter.moveTo(list.startX, list.startY, list.startPhase);
    for (const DrawnShape &s : list.shapes) {
        painter.setWidth(s.width);
        painter.setStyle(s.style);
        switch (s.kind) {
        case DrawnKind::PlotStart:
            painter.plotstart(s.x, s.y, s.colour);
            break;
        case DrawnKind::LineTo:
            painter.lineto(s.x, s.y, s.colour);
            break;
        case DrawnKind::Dot:
            painter.dot(s.x, s.y, s.colour);
            break;
        case DrawnKind::Circle:
            painter.circle(s.x, s.y, s.radius, s.colour);
            break;
        }
    }
}

} // namespace rsx
