#pragma once

#include "DesignExtras.h"

#include <QPointF>
#include <QPolygonF>
#include <QString>
#include <QWidget>

namespace rsx {

class DesignDocument;

// The fixed piece of the design as a toy kit would show it: its outline,
// the wheel where it starts and the hole the pen is in, drawn from the
// document's design and redrawn on every change of the settings or the
// extras. The outline is built once per piece (the large wheel only scales
// it), so a slider moving on the main window costs one paint.
class KitPicture : public QWidget {
    Q_OBJECT

public:
    explicit KitPicture(DesignDocument &document, QWidget *parent = nullptr);

    QSize sizeHint() const override { return {300, 300}; }
    QSize minimumSizeHint() const override { return {200, 200}; }

    // What the picture shows, in the design's units with the piece's centre
    // at 0 (tests and the screen reader's description read them). Around a
    // piece the wheel rolls on one of radius R - 2r, as the run does.
    QPointF wheelCentre() const { return m_centre; }
    double wheelRadius() const { return m_wheelRadius; }
    QPointF pen() const { return m_pen; }
    // Why nothing is drawn, or empty.
    const QString &problem() const { return m_problem; }
    // Why a run would refuse these wheels on this piece, or empty.
    const QString &runProblem() const { return m_runProblem; }
    // How often the outline has been built (once per piece).
    int outlineBuilds() const { return m_builds; }

    // Brings the picture up to the document now (as its changes do).
    void follow();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void buildOutline(const PieceSettings &piece);

    DesignDocument &m_document;
    PieceSettings m_piece;
    bool m_built = false;
    // The outline for a piece of radius 1, not turned.
    QPolygonF m_unitOutline;
    double m_large = 1; // the piece's radius
    int m_turn = 0;
    QString m_runProblem; // why a run would refuse these wheels on this piece
    QPointF m_centre;
    double m_wheelRadius = 0;
    QPointF m_pen;
    QString m_problem;
    int m_builds = 0;
};

} // namespace rsx
