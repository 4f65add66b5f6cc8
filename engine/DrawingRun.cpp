#include "DrawingRun.h"

#include "ColourFlow.h"
#include "CountedLoop.h"
#include "Curve.h"
#include "DesignParameters.h"
#include "DrawTarget.h"
#include "DrawingHost.h"
#include "PieceCheck.h"
#include "PieceCurve.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace rsx {

namespace {

constexpr const char *kHolePrompt = "Please increase Hole Number to allow this function to work.";
constexpr const char *kHoleTitle = "Error ---> Hole Number = 0";
constexpr const char *kRotatePrompt = "Please increase Degrees to allow this function to work.";
constexpr const char *kRotateTitle = "Error ---> Rotate Number = 0";
constexpr const char *kPieceTitle = "Error ---> Piece";
constexpr double kTwoPi = 6.283185307179586; // a lap of the piece: the arm's angle u / D

// The colour index that starts the cycle again; a text other than the known
// counts cycles through all five colours.
int wrapValue(std::string_view colourcount)
{
    switch (colourCountOf(colourcount)) {
    case 2:
        return 3;
    case 3:
        return 4;
    case 4:
        return 5;
    default:
        return 6;
    }
}

// The state of one run, from the DRAW click to the end of the run. Settings
// are read through host.settings() exactly when they are needed, so a change
// made while events are processed between curves takes effect at its next read;
// the values taken at the start stay for the whole run.
class DrawingRun {
public:
    DrawingRun(DrawingHost &host, DrawTarget &target) : m_host(host), m_target(target) {}

    void run()
    {
        // The snapshot comes first, whatever the checks decide, so that UNDO
        // always goes back to the canvas of this click.
        m_host.takesnapshot();
        if (refused())
            return;
        start();
        series();
        end();
    }

private:
    bool refused()
    {
        const DesignParameters &s = m_host.settings();
        if (s.autohole && s.holenumber == 0) {
            refuse(kHolePrompt, kHoleTitle);
            return true;
        }
        if (s.autorotate && s.rotatedegree == 0 && !s.autohole) {
            refuse(kRotatePrompt, kRotateTitle);
            return true;
        }
        if (!s.extras.piece.isClassic()) {
            const std::string problem =
                pieceRunProblem(s.extras.piece, s.largewheel, s.smallwheel, s.designtype);
            if (!problem.empty()) {
                m_host.refuse(problem, kPieceTitle);
                return true;
            }
        }
        return false;
    }

    void refuse(const char *prompt, const char *title) { m_host.refuse(prompt, title); }

    void start()
    {
        m_host.phase(RunPhase::Starting);

        const DesignParameters &s = m_host.settings();
        largeradius = s.largewheel;
        smallradius = s.smallwheel;
        firstsmallradius = smallradius;
        widthfactor = (9 - s.wheelwidth) / 10.0 - 1;
        heightfactor = (9 - s.wheelheight) / 10.0 - 1;

        m_target.setDrawWidth(s.thickness);
        m_target.setDrawStyle(s.drawstyle);

        colourindex = s.colourcount == text::kOneColour ? 0 : 1;
        currentcolour = s.colours[0];

        holevalue = s.holenumber;
        rotationstep = s.rotatestep / 10.0;
        rotation = s.rotatedegree - rotationstep;
        setLoopEndAndStep(s);

        m_host.phase(RunPhase::PenSet);

        const DesignParameters &now = m_host.settings();
        xpos = now.xpos;
        ypos = now.ypos;
        offsetx = 0;
        offsety = 0;
    }

    // Later rules replace what earlier ones set.
    void setLoopEndAndStep(const DesignParameters &s)
    {
        loopend = s.holenumber;
        loopstep = 1;
        if (!s.autohole && !s.autorotate)
            loopend = 1;
        if (s.autorotate && !s.autohole) {
            loopend = s.rotatedegree;
            loopstep = 1 + rotationstep;
        }
        if (!s.autohole && !s.autorotate && (s.autowidth || s.autoheight)) {
            loopend = 17;
            loopstep = 1;
        }
        if (s.autosmallwheel) {
            loopend = s.smallwheel;
            loopstep = 1 + rotationstep;
        }
    }

    void series()
    {
        for (CountedLoop loop(0, loopend, loopstep); loop.running(); loop.next()) {
            curveindex = loop.value();

            // The only place where the host handles other work during a run.
            if (!m_host.betweenCurves(RunProgress{curveindex, loopend + 1}))
                return;

            const DesignParameters &s = m_host.settings();
            if (s.autohole)
                holevalue = curveindex;
            if (s.autorotate && !s.autohole)
                rotation = curveindex;
            if (s.autohole && s.autorotate)
                rotation = rotation + rotationstep;
            if (s.autoxpos)
                offsetx = offsetx + s.xstep;
            if (s.autoypos)
                offsety = offsety + s.ystep;
            if (s.autowidth)
                widthfactor = widthfactor - s.widthstep / 10.0;
            if (s.autoheight)
                heightfactor = heightfactor - s.heightstep / 10.0;

            if (!takePiece())
                return;
            drawcurve(setupcurve(largeradius, smallradius, holevalue, rotation, widthfactor,
                                 heightfactor));

            if (m_host.settings().autosmallwheel) {
                smallradius = smallradius - 1;
                // ASSUMPTION: "at or below" rather than "at" 0, so that a small
                // wheel that somehow starts below 1 cannot run on to negative radii.
                if (smallradius <= 0)
                    return;
            }
        }
    }

    // The piece of this curve: none for the classic circle, which keeps its
    // own formula; another piece is set up anew only when its settings change.
    // A change between curves that cannot be drawn ends the run with its reason.
    bool takePiece()
    {
        const DesignParameters &s = m_host.settings();
        if (s.extras.piece.isClassic()) {
            m_piece.reset();
            return true;
        }
        if (!m_piece || m_piece->settings() != s.extras.piece)
            m_piece = std::make_unique<PieceCurve>(s.extras.piece);
        const std::string problem =
            m_piece->setCurve(largeradius, smallradius, holevalue, rotation, s.designtype);
        if (problem.empty())
            return true;
        m_host.refuse(problem, kPieceTitle);
        return false;
    }

    void drawcurve(const CurveGeometry &g)
    {
        // Every curve starts afresh with plotstart, whatever the mode, so it is
        // never joined to the curve before it.
        const CurvePoint first = pointAt(g, 0);
        startFlow(g, first);
        m_target.plotstart(static_cast<float>(first.x), static_cast<float>(first.y),
                           m_flow ? m_flow->start(float(first.x), float(first.y)) : currentcolour);

        if (m_host.settings().colourmode == text::kEach && colourindex > 0)
            colourindex = colourindex + 1;
        // While colour flows the palette's cycle stands still: it would pick
        // colours nobody draws.
        if (!m_flow)
            colourStep();

        const double du = g.increment;
        std::size_t measured = 0;
        for (CountedLoop loop(du, g.total + du, du); loop.running();) {
            const CurvePoint p =
                measured < m_measured.size() ? m_measured[measured++] : pointAt(g, loop.value());
            const float x = static_cast<float>(p.x);
            const float y = static_cast<float>(p.y);
            const DesignParameters &s = m_host.settings();
            const DrawingMode mode = drawingModeOf(s.drawingmode);
            ColourValue colour = currentcolour;
            if (m_flow) {
                m_flow->next(x, y, loop.value() / (s.division * kTwoPi));
                colour = mode == DrawingMode::Lines ? m_flow->lineColour() : m_flow->pointColour();
            }
            switch (mode) {
            case DrawingMode::Lines:
                m_target.lineto(x, y, colour);
                break;
            case DrawingMode::Dots:
                m_target.dot(x, y, colour);
                break;
            case DrawingMode::Circles:
                m_target.circle(x, y, static_cast<float>(s.circleradius), colour);
                break;
            case DrawingMode::Other:
                break;
            }
            if (!loop.next())
                break;
            if (!m_flow)
                colourStep();
        }
    }

    // Colour along the curve, when the settings ask for it at this curve:
    // its place in the series and, by distance, its whole length first.
    void startFlow(const CurveGeometry &g, const CurvePoint &first)
    {
        const DesignParameters &s = m_host.settings();
        const ColourFlow flow = s.extras.flow;
        const int place = curvesdrawn++;
        m_flow.reset();
        m_measured.clear();
        if (flow.by == FlowBy::Off)
            return;
        const FlowGradient colours(flow, s.colours, colourCountOf(s.colourcount));
        CurveLength length;
        if (flow.by == FlowBy::Distance) {
            // The points measured are kept to be drawn.
            length.add(float(first.x), float(first.y));
            for (CountedLoop loop(g.increment, g.total + g.increment, g.increment); loop.running();
                 loop.next()) {
                m_measured.push_back(pointAt(g, loop.value()));
                length.add(float(m_measured.back().x), float(m_measured.back().y));
            }
        }
        const double position = flow.by == FlowBy::Curve ? double(place) / curvesInSeries() : 0;
        m_flow.emplace(colours, flow.by, position, length.length());
    }

    // The curves the series draws unless stopped: the loop's count, or the
    // small wheel's radius when it runs out first.
    int curvesInSeries() const
    {
        int n = 0;
        for (CountedLoop loop(0, loopend, loopstep); loop.running(); loop.next())
            ++n;
        if (m_host.settings().autosmallwheel && firstsmallradius > 0 && firstsmallradius < n)
            n = static_cast<int>(std::ceil(firstsmallradius));
        return std::max(n, 1);
    }

    CurvePoint pointAt(const CurveGeometry &g, double u)
    {
        const DesignParameters &s = m_host.settings();
        if (m_piece)
            return m_piece
                ->pointdetail(g, u, s.division, s.warp, s.bend, s.curve, s.flip, s.mirror,
                              curveform(s.designtype, u, g.total), xpos, ypos, offsetx, offsety)
                .point;
        return curvepoint(g, largeradius, smallradius, u, s.division, s.warp, s.bend, s.curve,
                          s.flip, s.mirror, curveform(s.designtype, u, g.total), xpos, ypos,
                          offsetx, offsety);
    }

    void colourStep()
    {
        const DesignParameters &s = m_host.settings();
        if (s.colourmode == text::kWithin && colourindex > 0)
            colourindex = colourindex + 1;
        // ASSUMPTION: "at or above" the wrap value rather than "at" it. The two
        // agree while the colour count stays; if a command lowers the count
        // between curves, the index still comes back into the palette instead
        // of running past it and keeping one colour for the rest of the run.
        if (colourindex >= wrapValue(s.colourcount))
            colourindex = 1;
        if (colourindex >= 1 && colourindex <= 5)
            currentcolour = s.colours[static_cast<std::size_t>(colourindex - 1)];
    }

    void end() { m_host.phase(RunPhase::Ended); }

    DrawingHost &m_host;
    DrawTarget &m_target;

    double largeradius = 0; // R, fixed for the run
    double smallradius = 0; // r
    double curveindex = 0;  // i
    double loopend = 0;     // N
    double loopstep = 1;
    double holevalue = 0;
    double rotationstep = 0;
    double rotation = 0;
    double widthfactor = 0;  // wf
    double heightfactor = 0; // hf
    double offsetx = 0;
    double offsety = 0;
    double xpos = 0; // fixed for the run
    double ypos = 0;
    int colourindex = 0; // 0 keeps colour 1 for the whole run
    ColourValue currentcolour = 0;
    std::unique_ptr<PieceCurve> m_piece; // none on the classic circle
    std::optional<CurveFlow> m_flow;     // while colour flows along this curve
    std::vector<CurvePoint> m_measured;  // by distance, this curve's points after the first
    int curvesdrawn = 0;
    double firstsmallradius = 0;
};

} // namespace

void drawdesign(DrawingHost &host, DrawTarget &target)
{
    DrawingRun(host, target).run();
}

} // namespace rsx
