#include "KitPicture.h"

#include "DesignDocument.h"
#include "Piece.h"
#include "PieceCheck.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <stdexcept>

namespace rsx {

namespace {

constexpr int kOutlinePoints = 720;

PieceShape shapeOf(const PieceSettings &piece)
{
    PieceShape shape;
    switch (piece.form) {
    case PieceForm::Circle:
    case PieceForm::Path:
        shape.kind = PieceKind::Circle;
        break;
    case PieceForm::Racetrack:
        shape.kind = PieceKind::Racetrack;
        shape.straight = piece.straight / 100.0;
        break;
    case PieceForm::Oval:
        shape.kind = PieceKind::Oval;
        shape.aspect = piece.aspect / 100.0;
        break;
    case PieceForm::Polygon:
        shape.kind = PieceKind::Polygon;
        shape.sides = piece.sides;
        shape.roundness = piece.roundness / 100.0;
        shape.pull = piece.pull / 100.0;
        break;
    }
    shape.turn = piece.turn;
    return shape;
}

} // namespace

KitPicture::KitPicture(DesignDocument &document, QWidget *parent)
    : QWidget(parent), m_document(document)
{
    setAccessibleName(QStringLiteral("Kit picture"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(&m_document, &DesignDocument::changed, this, [this](DesignDocument::Changes what) {
        if (what & (DesignDocument::Change::Settings | DesignDocument::Change::Extras))
            follow();
    });
    follow();
}

void KitPicture::buildOutline(const PieceSettings &piece)
{
    m_piece = piece;
    m_built = true;
    ++m_builds;
    m_unitOutline.clear();
    m_problem = QString::fromStdString(pieceProblem(piece));
    if (!m_problem.isEmpty())
        return;
    try {
        const PieceOutline outline(shapeOf(piece), 1.0);
        m_unitOutline.reserve(kOutlinePoints);
        const double step = outline.perimeter() / kOutlinePoints;
        for (int i = 0; i < kOutlinePoints; ++i) {
            const OutlinePoint p = outline.at(i * step);
            m_unitOutline.append(QPointF(p.point.x, p.point.y));
        }
    } catch (const std::exception &e) {
        m_problem = QString::fromUtf8(e.what());
    }
}

void KitPicture::follow()
{
    const DesignExtras &extras = m_document.extras();
    if (!m_built || extras.piece != m_piece)
        buildOutline(extras.piece);

    const DesignParameters design = m_document.design();
    m_large = std::max(1, design.largewheel);
    const double r = std::max(1, design.smallwheel);
    // The classic hole puts the pen this many wheel radii from its centre.
    const double d = r * (design.holenumber / 10.0 + 1.2);
    // A hypo/epicycloid starts outside.
    const bool outside = designTypeOf(design.designtype) != DesignType::Hypocycloid;
    m_wheelRadius = r;
    if (m_unitOutline.isEmpty()) {
        m_centre = QPointF();
        m_pen = QPointF();
    } else {
        // The start: the outline's first point, its normal along +x turned
        // with the piece.
        const QPointF touch = m_unitOutline.front() * m_large;
        const double angle = extras.piece.turn * M_PI / 180.0;
        const QPointF normal(std::cos(angle), std::sin(angle));
        m_centre = touch + normal * (outside ? r : -r);
        m_pen = m_centre + normal * d;
    }
    setAccessibleDescription(
        m_problem.isEmpty()
            ? QStringLiteral("The piece with a wheel of %1 at its start and the pen in hole %2")
                  .arg(design.smallwheel)
                  .arg(design.holenumber)
            : m_problem);
    update();
}

void KitPicture::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().base());
    p.setRenderHint(QPainter::Antialiasing);
    if (m_unitOutline.isEmpty()) {
        p.setPen(palette().text().color());
        p.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap, m_problem);
        return;
    }
    // Everything drawn, in the large wheel's units.
    QRectF bounds = m_unitOutline.boundingRect();
    bounds = QRectF(bounds.topLeft() * m_large, bounds.bottomRight() * m_large);
    const QPointF reach(m_wheelRadius, m_wheelRadius);
    bounds |= QRectF(m_centre - reach, m_centre + reach);
    bounds |= QRectF(m_pen - QPointF(1, 1), m_pen + QPointF(1, 1));
    const double side = std::max(bounds.width(), bounds.height());
    const double scale = (std::min(width(), height()) - 16) / std::max(side, 1e-9);

    // y up, as the design's own axes; the piece's centre where the bounds
    // put it.
    p.translate(width() / 2.0, height() / 2.0);
    p.scale(scale, -scale);
    p.translate(-bounds.center());

    QPen line(palette().text().color(), 2.0);
    line.setCosmetic(true);
    p.setPen(line);
    QPainterPath outline;
    outline.addPolygon(QPolygonF(m_unitOutline));
    outline.closeSubpath();
    p.save();
    p.scale(m_large, m_large);
    p.fillPath(outline, QColor(0xd8, 0xe4, 0xf0));
    p.drawPath(outline);
    p.restore();

    QPen wheelPen(QColor(0x20, 0x60, 0xb0), 2.0);
    wheelPen.setCosmetic(true);
    p.setPen(wheelPen);
    p.setBrush(QColor(0x20, 0x60, 0xb0, 40));
    p.drawEllipse(m_centre, m_wheelRadius, m_wheelRadius);
    QPen arm(QColor(0x20, 0x60, 0xb0), 1.0, Qt::DashLine);
    arm.setCosmetic(true);
    p.setPen(arm);
    p.drawLine(m_centre, m_pen);

    // The pen's hole: a dot of a few pixels whatever the scale.
    p.resetTransform();
    p.translate(width() / 2.0, height() / 2.0);
    const QPointF at =
        QPointF(m_pen.x() - bounds.center().x(), -(m_pen.y() - bounds.center().y())) * scale;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xd0, 0x20, 0x20));
    p.drawEllipse(at, 4.0, 4.0);
}

} // namespace rsx
