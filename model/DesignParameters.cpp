#include "DesignParameters.h"

#include <algorithm>

namespace rsx {

DrawingMode drawingModeOf(std::string_view t)
{
    if (t == text::kLines)
        return DrawingMode::Lines;
    if (t == text::kDots)
        return DrawingMode::Dots;
    if (t == text::kCircles)
        return DrawingMode::Circles;
    return DrawingMode::Other;
}

DesignType designTypeOf(std::string_view t)
{
    if (t == text::kHypocycloid)
        return DesignType::Hypocycloid;
    if (t == text::kEpicycloid)
        return DesignType::Epicycloid;
    if (t == text::kHypoEpicycloid)
        return DesignType::HypoEpicycloid;
    return DesignType::Other;
}

namespace {
constexpr std::array<const char *, 5> kColourCounts{text::kOneColour, text::kTwoColours,
                                                    text::kThreeColours, text::kFourColours,
                                                    text::kFiveColours};
}

int colourCountOf(std::string_view t)
{
    for (std::size_t i = 0; i < kColourCounts.size(); ++i)
        if (t == kColourCounts[i])
            return static_cast<int>(i) + 1;
    return 0;
}

const char *colourCountText(int count)
{
    if (count < 1 || count > 5)
        return "";
    return kColourCounts[static_cast<std::size_t>(count - 1)];
}

bool DesignParameters::operator==(const DesignParameters &o) const
{
    for (const FieldInfo &f : designFields()) {
        if (f.intMember && this->*f.intMember != o.*f.intMember)
            return false;
        if (f.flagMember && this->*f.flagMember != o.*f.flagMember)
            return false;
        if (f.textMember && this->*f.textMember != o.*f.textMember)
            return false;
        if (f.colourMember && this->*f.colourMember != o.*f.colourMember)
            return false;
    }
    return colours == o.colours;
}

namespace {

FieldInfo slider(const char *name, int lo, int hi, bool stored, const char *control,
                 int DesignParameters::*m)
{
    FieldInfo f{name, FieldKind::Slider, lo, hi, stored, control};
    f.intMember = m;
    return f;
}

FieldInfo flag(const char *name, bool stored, const char *control, bool DesignParameters::*m)
{
    FieldInfo f{name, FieldKind::Flag, 0, 1, stored, control};
    f.flagMember = m;
    return f;
}

FieldInfo textField(const char *name, bool stored, const char *control,
                    std::string DesignParameters::*m)
{
    FieldInfo f{name, FieldKind::Text, 0, 0, stored, control};
    f.textMember = m;
    return f;
}

std::vector<FieldInfo> makeFields()
{
    using P = DesignParameters;
    std::vector<FieldInfo> v{
        slider("largewheel", 2, 1000, true, "largeWheelSlider", &P::largewheel),
        slider("smallwheel", 1, 999, true, "smallWheelSlider", &P::smallwheel),
        slider("holenumber", 0, 360, true, "holeSlider", &P::holenumber),
        slider("rotatedegree", 0, 360, true, "rotateDegreeSlider", &P::rotatedegree),
        slider("rotatestep", 0, 250, true, "rotateStepSlider", &P::rotatestep),
        slider("wheelwidth", 0, 60, true, "wheelWidthSlider", &P::wheelwidth),
        slider("wheelheight", 0, 60, true, "wheelHeightSlider", &P::wheelheight),
        textField("designtype", true, "designTypeButton", &P::designtype),
        flag("mirror", true, "mirrorBox", &P::mirror),
        flag("flip", true, "flipBox", &P::flip),
        flag("warp", true, "warpBox", &P::warp),
        flag("bend", true, "bendBox", &P::bend),
        flag("curve", true, "curveBox", &P::curve),
        flag("autohole", true, "autoHoleBox", &P::autohole),
        flag("autorotate", true, "autoRotateBox", &P::autorotate),
        flag("autowidth", true, "autoWidthBox", &P::autowidth),
        flag("autoheight", true, "autoHeightBox", &P::autoheight),
        flag("autoxpos", true, "autoXPosBox", &P::autoxpos),
        flag("autoypos", true, "autoYPosBox", &P::autoypos),
        flag("autosmallwheel", true, "autoSmallWheelBox", &P::autosmallwheel),
        textField("colourcount", true, "colourCountButton", &P::colourcount),
        FieldInfo{"colours", FieldKind::Colours, 0, kMaxColourValue, true,
                  "paletteSwatch1,paletteSwatch2,paletteSwatch3,paletteSwatch4,paletteSwatch5"},
        textField("colourmode", true, "withinButton,eachButton", &P::colourmode),
        flag("colourmodeenabled", true, "withinButton,eachButton", &P::colourmodeenabled),
        [] {
            FieldInfo f{"backcolour", FieldKind::Colour, 0, kMaxColourValue, true, "canvasView"};
            f.colourMember = &P::backcolour;
            return f;
        }(),
        slider("division", 1, 2000, true, "divisionSlider", &P::division),
        slider("widthstep", 1, 1000, false, "widthStepSlider", &P::widthstep),
        slider("heightstep", 1, 100, false, "heightStepSlider", &P::heightstep),
        slider("movex", 0, 1000, false, "moveXSlider", &P::movex),
        slider("movey", 0, 1000, false, "moveYSlider", &P::movey),
        textField("drawingmode", true, "linesButton,dotsButton,circlesButton", &P::drawingmode),
        slider("drawstyle", 0, 2, false, "solidStyleOption,dashedStyleOption,dottedStyleOption",
               &P::drawstyle),
        slider("thickness", 1, 100, true, "thicknessSlider", &P::thickness),
        slider("circleradius", 20, 1000, true, "radiusSlider", &P::circleradius),
        slider("xpos", -3200, 3200, true, "xPosSlider", &P::xpos),
        slider("ypos", -3200, 3200, true, "yPosSlider", &P::ypos),
        slider("xstep", 0, 360, true, "xStepSlider", &P::xstep),
        slider("ystep", 0, 360, true, "yStepSlider", &P::ystep),
    };
    return v;
}

} // namespace

const std::vector<FieldInfo> &designFields()
{
    static const std::vector<FieldInfo> fields = makeFields();
    return fields;
}

const FieldInfo *findDesignField(std::string_view name)
{
    const auto &fs = designFields();
    auto it =
        std::find_if(fs.begin(), fs.end(), [&](const FieldInfo &f) { return name == f.name; });
    return it == fs.end() ? nullptr : &*it;
}

std::vector<std::string> allowedTexts(std::string_view name)
{
    if (name == "drawingmode")
        return {text::kLines, text::kDots, text::kCircles};
    if (name == "designtype")
        return {text::kHypocycloid, text::kEpicycloid, text::kHypoEpicycloid};
    if (name == "colourcount")
        return {kColourCounts.begin(), kColourCounts.end()};
    if (name == "colourmode")
        return {text::kWithin, text::kEach};
    return {};
}

} // namespace rsx
