#include "FieldWidgets.h"
#include "TestMain.h"

#include "ui_Form1.h"

#include <QMainWindow>
#include <QTest>

#include <iterator>
#include <stdexcept>

using namespace rsx;

// The map from settings to controls is checked when the window is built: a
// setting without its control stops the program in every build type.
class TestFieldWidgets : public QObject {
    Q_OBJECT
private slots:
    void everyFieldHasItsControls();
    void missingControlIsNamed_data();
    void missingControlIsNamed();
};

namespace {

struct Form {
    QMainWindow window;
    Ui::Form1 ui;
    Form() { ui.setupUi(&window); }
};

} // namespace

void TestFieldWidgets::everyFieldHasItsControls()
{
    Form form;
    const FieldWidgetMap map = fieldWidgetMap(form.ui);
    QCOMPARE(map[static_cast<std::size_t>(Field::HoleNumber)].slider, form.ui.holeSlider);
    QCOMPARE(map[static_cast<std::size_t>(Field::HoleNumber)].label, form.ui.holeLabel);
    QCOMPARE(map[static_cast<std::size_t>(Field::AutoHole)].box, form.ui.autoHoleBox);
    QCOMPARE(map[static_cast<std::size_t>(Field::Colours)].swatches[4], form.ui.paletteSwatch5);
}

namespace {

using Remove = void (*)(FieldWidgets &);
struct Case {
    const char *name;
    Field field;
    Remove remove;
};
const Case kCases[] = {
    {"slider", Field::HoleNumber, [](FieldWidgets &w) { w.slider = nullptr; }},
    {"value label", Field::XPos, [](FieldWidgets &w) { w.label = nullptr; }},
    {"check box", Field::Mirror, [](FieldWidgets &w) { w.box = nullptr; }},
    {"caption", Field::DesignType, [](FieldWidgets &w) { w.caption = nullptr; }},
    {"one option of three", Field::DrawingMode, [](FieldWidgets &w) { w.options.pop_back(); }},
    {"draw style option", Field::DrawStyle, [](FieldWidgets &w) { w.options[1] = nullptr; }},
    {"a palette swatch", Field::Colours, [](FieldWidgets &w) { w.swatches[2] = nullptr; }},
    {"background swatch", Field::BackColour, [](FieldWidgets &w) { w.swatch = nullptr; }},
};

} // namespace

void TestFieldWidgets::missingControlIsNamed_data()
{
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < std::size(kCases); ++i)
        QTest::newRow(kCases[i].name) << static_cast<int>(i);
}

void TestFieldWidgets::missingControlIsNamed()
{
    QFETCH(int, index);
    const Case &c = kCases[static_cast<std::size_t>(index)];
    Form form;
    FieldWidgetMap map = fieldWidgetMap(form.ui);
    c.remove(map[static_cast<std::size_t>(c.field)]);
    try {
        checkFieldWidgetMap(map);
        QFAIL("a missing control passed the check");
    } catch (const std::logic_error &e) {
        QCOMPARE(QString::fromUtf8(e.what()),
                 QStringLiteral("The window has no control for the setting %1.")
                     .arg(QLatin1String(fieldInfo(c.field).name)));
    }
}

RSX_TEST_MAIN(TestFieldWidgets)
#include "tst_fieldwidgets.moc"
