#include "PanelSetter.h"

#include "Form1.h"

namespace rsx::render {

QString applyAssignment(Form1 &window, const Assignment &a)
{
    const FieldInfo &field = *a.field;
    FieldValue value;
    value.number = a.number;
    value.text = a.text;
    value.colours = a.colours;
    if (window.applyField(field.id, value))
        return {};
    const auto [lowest, highest] = window.fieldRange(field.id);
    QString hint;
    if (field.id == Field::SmallWheel)
        hint = QStringLiteral(" while largewheel is %1 (set largewheel first)")
                   .arg(window.readField(Field::LargeWheel).number);
    return QStringLiteral("%1 takes %2 to %3%4")
        .arg(QLatin1String(field.name))
        .arg(lowest)
        .arg(highest)
        .arg(hint);
}

} // namespace rsx::render
