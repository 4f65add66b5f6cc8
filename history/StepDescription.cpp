/*
 * Builds the words the history shows: describeDesign puts a design's type, wheel sizes, automatic
 * series, colour count and drawing mode on one line, and stepKindName names each kind of step.
 * Neither keeps any state.
 */
#include "StepDescription.h"

#include <QStringList>

namespace rsx {

QString describeDesign(const DesignParameters &design)
{
    QStringList series;
    // Each flag that is on adds its name to the series, in this order.
    const std::pair<bool, const char *> automatic[] = {
        {design.autohole, "hole"},
        {design.autorotate, "rotation"},
        {design.autowidth, "width"},
        {design.autoheight, "height"},
        {design.autoxpos, "X position"},
        {design.autoypos, "Y position"},
        {design.autosmallwheel, "small wheel"},
    };
    for (const auto &[on, name] : automatic)
        if (on)
            series << QLatin1String(name);
    QString text = QStringLiteral("%1 %2/%3")
                       .arg(QString::fromStdString(design.designtype))
                       .arg(design.largewheel)
                       .arg(design.smallwheel);
    if (series.isEmpty()) {
        text += QStringLiteral(", one curve");
    } else {
        // The last name is held back so the others join with commas before "and": hole, rotation
        // and width give "series of hole, rotation and width", while width alone gives "series of
        // width".
        const QString last = series.takeLast();
        text +=
            QStringLiteral(", series of ") +
            (series.isEmpty() ? last
                              : series.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last);
    }
    text += QStringLiteral(", ") + QString::fromStdString(design.colourcount);
    text += QStringLiteral(", ") + QString::fromStdString(design.drawingmode);
    return text;
}

QString stepKindName(StepKind kind)
{
    switch (kind) {
    case StepKind::Draw:
        return QStringLiteral("DRAW");
    case StepKind::Clear:
        return QStringLiteral("CLEAR");
    case StepKind::Background:
        return QStringLiteral("Background colour");
    case StepKind::Undo:
        return QStringLiteral("UNDO");
    case StepKind::Load:
        return QStringLiteral("Load with its background");
    }
    // Reached only by a value outside the five kinds, such as one cast from an int, which gets
    // empty text.
    return QString();
}

} // namespace rsx
