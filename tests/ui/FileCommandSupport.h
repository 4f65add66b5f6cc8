#pragma once

#include "DesignParameters.h"
#include "FileFault.h"
#include "ParameterValues.h"
#include "ParameterWriter.h"
#include "ValueLabels.h"
#include "WindowFixture.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

namespace rsxtest {

// One field of the design as text, for messages that say which field differs.
inline QString fieldText(const rsx::DesignParameters &p, const rsx::FieldInfo &f)
{
    switch (f.kind) {
    case rsx::FieldKind::Slider:
        return QString::number(p.*f.intMember);
    case rsx::FieldKind::Flag:
        return p.*f.flagMember ? QStringLiteral("true") : QStringLiteral("false");
    case rsx::FieldKind::Text:
        return QLatin1Char('"') + QString::fromStdString(p.*f.textMember) + QLatin1Char('"');
    case rsx::FieldKind::Colours: {
        QStringList colours;
        for (const rsx::ColourValue c : p.colours)
            colours << QString::number(c);
        return colours.join(QLatin1Char(','));
    }
    case rsx::FieldKind::Colour:
        return QString::number(p.*f.colourMember);
    }
    return {};
}

// The fields that differ, one "name: actual, expected expected" per line;
// empty when they agree. The Small Wheel tick is the field autosmallwheel.
inline QString designDifferences(const rsx::DesignParameters &actual,
                                 const rsx::DesignParameters &expected, bool storedOnly)
{
    QString differences;
    for (const rsx::FieldInfo &f : rsx::designFields()) {
        if (storedOnly && !f.stored())
            continue;
        const QString a = fieldText(actual, f);
        const QString e = fieldText(expected, f);
        if (a != e)
            differences +=
                QStringLiteral("\n  %1: %2, expected %3").arg(QLatin1String(f.name), a, e);
    }
    return differences;
}

#define RSX_COMPARE_DESIGN(actual, expected, storedOnly)                                           \
    do {                                                                                           \
        const QString rsxDifferences =                                                             \
            rsxtest::designDifferences((actual), (expected), (storedOnly));                        \
        QVERIFY2(rsxDifferences.isEmpty(), qPrintable(rsxDifferences));                            \
    } while (false)

// A version 2.5 file as the writer makes it, from values that may lie
// outside what the controls take.
inline QByteArray parameterFile(const rsx::ParameterValues &values)
{
    return QByteArray::fromStdString(rsx::formatParameters(values));
}

inline rsx::ParameterValues startUpValues()
{
    return rsx::parameterValuesOf(rsx::DesignParameters{});
}

inline QString dataFile(const char *name)
{
    return QStringLiteral(ROSETRIX_TEST_DATA "/") + QLatin1String(name);
}

inline QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        QTest::qFail(qPrintable(QStringLiteral("cannot write the test file ") + path), __FILE__,
                     __LINE__);
    return path;
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct Setup {
    std::function<void(WindowFixture &)> run;
};
// Changes to the start-up values before they are written as a file.
struct Edit {
    std::function<void(rsx::ParameterValues &)> run;
};

inline const Setup kStartUp{[](WindowFixture &) {}};

// Automatic Hole with two colours and EACH, both positions, their boxes and
// steps, and a thick pen: what a short file has to put back to 0 or 1.
inline void movedPanel(WindowFixture &w)
{
    Ui::Form1 &ui = w.ui;
    ui.autoHoleBox->click();
    ui.colourCountButton->click();
    ui.eachButton->click();
    ui.xPosSlider->setValue(500);
    ui.yPosSlider->setValue(-300);
    ui.autoXPosBox->click();
    ui.autoYPosBox->click();
    ui.xStepSlider->setValue(40);
    ui.yStepSlider->setValue(50);
    ui.thicknessSlider->setValue(7);
}

// The start-up values with `edit` applied, as "edited.rsx" in `dir`.
inline QString writeEdited(const QTemporaryDir &dir, const Edit &edit)
{
    rsx::ParameterValues values = startUpValues();
    edit.run(values);
    return writeFile(dir, QStringLiteral("edited.rsx"), parameterFile(values));
}

inline QString oldFilePrompt(const char *version)
{
    return QStringLiteral("This rsx file was saved\rusing Version %1 of\rRosetrix\u00a9\r"
                          "Saving again will convert it to this version")
        .arg(QLatin1String(version));
}

// The menu commands with the file the dialog is to return (nullopt: Cancel).
inline void saveThroughMenu(WindowFixture &w, std::optional<QString> path)
{
    w.dialogs.saveResult(std::move(path));
    w.ui.saveAction->trigger();
}

inline void loadThroughMenu(WindowFixture &w, std::optional<QString> path)
{
    w.dialogs.openResult(std::move(path));
    w.ui.loadAction->trigger();
}

inline QString loadedCaption(const QString &bareName)
{
    return QStringLiteral("Last file loaded = ") + bareName;
}

inline void compareMessage(const rsx::MessageRequest &asked, const QString &prompt,
                           const QString &title, rsx::MsgIcon icon)
{
    QCOMPARE(asked.prompt, prompt);
    QCOMPARE(asked.title, title);
    QCOMPARE(asked.buttons, rsx::MsgButtons::Ok);
    QCOMPARE(asked.icon, icon);
}

// What does not agree on the panel after a load: every value label shows its
// slider, each group is enabled by its box, the Small Wheel box by the small
// wheel, the mode buttons and swatches follow drawingmode and the colour
// count, and the design type's tool tip its caption. Empty when all agree.
inline QString panelProblems(WindowFixture &w)
{
    Ui::Form1 &ui = w.ui;
    QString problems;
    const auto expect = [&problems](bool holds, const char *what) {
        if (!holds)
            problems += QStringLiteral("\n  ") + QLatin1String(what);
    };
    for (const auto &[slider, label] : valueLabels(ui))
        if (label->text() != QString::number(slider->value()))
            problems += QStringLiteral("\n  %1 shows %2, %3 is %4")
                            .arg(label->objectName(), label->text(), slider->objectName())
                            .arg(slider->value());
    expect(ui.rotateStepSlider->isEnabled() == ui.autoRotateBox->isChecked(),
           "rotate step follows Rotate");
    expect(ui.widthStepSlider->isEnabled() == ui.autoWidthBox->isChecked(),
           "width step follows Width");
    expect(ui.heightStepSlider->isEnabled() == ui.autoHeightBox->isChecked(),
           "height step follows Height");
    expect(ui.xStepSlider->isEnabled() == ui.autoXPosBox->isChecked() &&
               ui.moveXSlider->isEnabled() == ui.autoXPosBox->isChecked(),
           "X Step and Move X follow X Position");
    expect(ui.yStepSlider->isEnabled() == ui.autoYPosBox->isChecked() &&
               ui.moveYSlider->isEnabled() == ui.autoYPosBox->isChecked(),
           "Y Step and Move Y follow Y Position");
    expect(ui.autoSmallWheelBox->isEnabled() == (ui.smallWheelSlider->value() > 1),
           "Small Wheel enabled exactly while the small wheel is above 1");
    expect(ui.withinButton->isEnabled() == ui.eachButton->isEnabled(),
           "WITHIN and EACH enabled alike");

    const std::string &mode = w.form.document().drawingMode();
    expect(ui.linesButton->isChecked() == (mode == rsx::text::kLines) &&
               ui.dotsButton->isChecked() == (mode == rsx::text::kDots) &&
               ui.circlesButton->isChecked() == (mode == rsx::text::kCircles),
           "mode buttons follow drawingmode");
    expect(ui.radiusSlider->isEnabled() == (mode == rsx::text::kCircles),
           "circle radius enabled in CIRCLES only");

    const int count = rsx::colourCountOf(ui.colourCountButton->text().toStdString());
    const auto swatches = w.form.testSwatches();
    for (std::size_t i = 0; i < swatches.size(); ++i)
        expect(swatches[i]->isHidden() == (static_cast<int>(i) >= count),
               "swatches shown by the colour count");

    const QString type = ui.designTypeButton->text();
    const QString tip = type == QLatin1String(rsx::text::kHypocycloid)
                            ? QStringLiteral("Small Wheel inside Large Wheel.")
                        : type == QLatin1String(rsx::text::kHypoEpicycloid)
                            ? QStringLiteral("Small Wheel outside Large Wheel 1/2 the time.")
                            : QStringLiteral("Small Wheel outside Large Wheel.");
    expect(ui.designTypeButton->toolTip() == tip, "design type tool tip follows its caption");
    return problems;
}

} // namespace rsxtest

Q_DECLARE_METATYPE(rsxtest::Setup)
Q_DECLARE_METATYPE(rsxtest::Edit)
Q_DECLARE_METATYPE(rsx::FileStep)
