#include "FieldWidgets.h"
#include "TestMain.h"

#include "ui_Form1.h"

#include <QLabel>
#include <QMainWindow>
#include <QTest>

#include <iterator>
#include <stdexcept>

using namespace rsx;

// The map from settings to controls is checked when the window is built: a
// setting without its control, without words for a screen reader to name it
// or without its place in Tab's order stops the program in every build type.
class TestFieldWidgets : public QObject {
    Q_OBJECT
private slots:
    void everyFieldHasItsControls();
    void missingControlIsNamed_data();
    void missingControlIsNamed();
    void missingNameOrTabStopIsNamed_data();
    void missingNameOrTabStopIsNamed();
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
    QCOMPARE(map[static_cast<std::size_t>(Field::HoleNumber)].heading, form.ui.holeHeading);
    QCOMPARE(map[static_cast<std::size_t>(Field::HoleNumber)].word, form.ui.numberWord);
    QCOMPARE(map[static_cast<std::size_t>(Field::AutoHole)].heading, form.ui.automaticHeading);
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

namespace {

// `line` is a heading whose only marks are a picture of a line: it says
// nothing.
using Spoil = void (*)(FieldWidgets &, const QLabel *line);
struct SpeechCase {
    const char *name;
    Field field;
    Spoil spoil;
    const char *what;
};
const char *const kUnnamed = "has no name for a screen reader";
const char *const kNoStop = "has no place in the Tab order";
const SpeechCase kSpeechCases[] = {
    {"slider without heading", Field::HoleNumber,
     [](FieldWidgets &w, const QLabel *) { w.heading = nullptr; }, kUnnamed},
    {"check box without heading", Field::Mirror,
     [](FieldWidgets &w, const QLabel *) { w.heading = nullptr; }, kUnnamed},
    {"options under a drawn line", Field::DrawingMode,
     [](FieldWidgets &w, const QLabel *line) { w.heading = line; }, kUnnamed},
    {"palette without its name", Field::Colours,
     [](FieldWidgets &w, const QLabel *) { w.name.clear(); }, kUnnamed},
    {"background without heading", Field::BackColour,
     [](FieldWidgets &w, const QLabel *) { w.heading = nullptr; }, kUnnamed},
    {"slider without tab stop", Field::YStep,
     [](FieldWidgets &w, const QLabel *) { w.tabStop = -1; }, kNoStop},
    {"caption without tab stop", Field::ColourCount,
     [](FieldWidgets &w, const QLabel *) { w.tabStop = -1; }, kNoStop},
    {"shared options without tab stop", Field::ColourModeEnabled,
     [](FieldWidgets &w, const QLabel *) { w.tabStop = -1; }, kNoStop},
};

} // namespace

void TestFieldWidgets::missingNameOrTabStopIsNamed_data()
{
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < std::size(kSpeechCases); ++i)
        QTest::newRow(kSpeechCases[i].name) << static_cast<int>(i);
}

void TestFieldWidgets::missingNameOrTabStopIsNamed()
{
    QFETCH(int, index);
    const SpeechCase &c = kSpeechCases[static_cast<std::size_t>(index)];
    Form form;
    FieldWidgetMap map = fieldWidgetMap(form.ui);
    const QLabel line(QStringLiteral("____ . ."));
    c.spoil(map[static_cast<std::size_t>(c.field)], &line);
    try {
        checkFieldWidgetMap(map);
        QFAIL("the check passed");
    } catch (const std::logic_error &e) {
        QCOMPARE(QString::fromUtf8(e.what()),
                 QStringLiteral("The setting %1 %2.")
                     .arg(QLatin1String(fieldInfo(c.field).name), QLatin1String(c.what)));
    }
}

RSX_TEST_MAIN(TestFieldWidgets)
#include "tst_fieldwidgets.moc"
