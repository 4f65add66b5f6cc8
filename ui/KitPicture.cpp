#include "KitPicture.h"

#include "DesignDocument.h"
#include "Piece.h"
#include "PieceCheck.h"
#include "PieceCurve.h"

#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace rsx {

namespace {

constexpr int kOutlinePoints = 720;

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
        const PieceOutline outline(pieceShapeOf(piece, 1.0), 1.0);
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
    const double R = std::max(1, design.largewheel);
    const double r = std::max(1, design.smallwheel);
    // A hypo/epicycloid starts outside.
    const bool outside = designTypeOf(design.designtype) != DesignType::Hypocycloid;
    // The piece and the pen as the run takes them: around a piece the wheel
    // rolls on one of radius R - 2r; the hole sets the pen's distance.
    const ClassicRolling rolling = classicRolling(R, r, design.holenumber, 0, outside);
    m_large = rolling.pieceRadius;
    m_wheelRadius = r;
    m_runProblem = QString::fromStdString(pieceRunProblem(extras.piece, R, r, design.designtype));
    if (m_unitOutline.isEmpty() || m_large <= 0) {
        m_centre = QPointF();
        m_pen = QPointF();
    } else {
        // The start: the outline's first point, its normal along +x; the
        // run turns the whole design by the piece's turn.
        const PieceVec touch{m_unitOutline.front().x() * m_large,
                             m_unitOutline.front().y() * m_large};
        const double angle = extras.piece.turn * M_PI / 180.0;
        const auto turned = [angle](double x, double y) {
            return QPointF(x * std::cos(angle) - y * std::sin(angle),
                           x * std::sin(angle) + y * std::cos(angle));
        };
        const double side = outside ? r : -r;
        m_centre = turned(touch.x + side, touch.y);
        m_pen = turned(touch.x + side + rolling.penDistance, touch.y);
        m_turn = extras.piece.turn;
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
    const QRect textArea = rect().adjusted(8, 8, -8, -8);
    if (m_unitOutline.isEmpty() || m_large <= 0) {
        p.setPen(palette().text().color());
        p.drawText(textArea, Qt::AlignCenter | Qt::TextWordWrap,
                   m_problem.isEmpty() ? m_runProblem : m_problem);
        return;
    }
    // The piece in the design's units, turned as the run turns it.
    QTransform piece;
    piece.rotate(m_turn);
    piece.scale(m_large, m_large);
    const QPolygonF outline = piece.map(m_unitOutline);

    QRectF bounds = outline.boundingRect();
    const QPointF reach(m_wheelRadius, m_wheelRadius);
    bounds |= QRectF(m_centre - reach, m_centre + reach);
    bounds |= QRectF(m_pen, m_pen).adjusted(-1, -1, 1, 1);
    const double side = std::max(bounds.width(), bounds.height());
    const double scale = (std::min(width(), height()) - 24) / std::max(side, 1e-9);
    // y up, as the design's own axes.
    QTransform view;
    view.translate(width() / 2.0, height() / 2.0);
    view.scale(scale, -scale);
    view.translate(-bounds.center().x(), -bounds.center().y());

    QPainterPath shape;
    shape.addPolygon(view.map(outline));
    shape.closeSubpath();
    p.setPen(QPen(palette().text().color(), 2.0));
    p.setBrush(QColor(0xd8, 0xe4, 0xf0));
    p.drawPath(shape);

    const QColor wheelColour(0x20, 0x60, 0xb0);
    const QPointF centre = view.map(m_centre);
    const double radius = m_wheelRadius * scale;
    p.setPen(QPen(wheelColour, 2.0));
    p.setBrush(QColor(0x20, 0x60, 0xb0, 40));
    p.drawEllipse(centre, radius, radius);
    const QPointF pen = view.map(m_pen);
    p.setPen(QPen(wheelColour, 1.0, Qt::DashLine));
    p.drawLine(centre, pen);
    // The pen's hole: a dot of a few pixels whatever the scale.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xd0, 0x20, 0x20));
    p.drawEllipse(pen, 4.0, 4.0);

    if (!m_runProblem.isEmpty()) {
        p.setPen(palette().text().color());
        p.drawText(textArea, Qt::AlignBottom | Qt::AlignHCenter | Qt::TextWordWrap, m_runProblem);
    }
}

} // namespace rsx
