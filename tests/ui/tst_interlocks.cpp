#include "TestRegistry.h"
#include "WindowFixture.h"

#include <QTest>

using rsxtest::WindowFixture;

class TestInterlocks : public QObject {
    Q_OBJECT
private slots:
    void valueLabelsFollowSliders_data();
    void valueLabelsFollowSliders();
    void smallWheelPulledBelowLarge_data();
    void smallWheelPulledBelowLarge();
    void smallWheelAtStartComesBack();
    void smallWheelBoxFollowsSmallWheel();
    void positionsSnapDown_data();
    void positionsSnapDown();
    void thicknessAndModeShareDrawStyle();
    void drawingModes_data();
    void drawingModes();
    void colourModeRule_data();
    void colourModeRule();
    void rotateZeroesItsStep();
    void widthAndHeightKeepTheirStep_data();
    void widthAndHeightKeepTheirStep();
    void positionBoxesZeroTheMove_data();
    void positionBoxesZeroTheMove();
    void designTypeCycles_data();
    void designTypeCycles();
    void colourCountCycles_data();
    void colourCountCycles();
    void defaultPositions_data();
    void defaultPositions();
    void focusGoesToDrawOnlyWhileEnabled();
    void unchangedValueRunsNothing();
};

namespace {

QScrollBar *slider(Ui::Form1 &ui, const QString &name)
{
    return ui.centralWidget->findChild<QScrollBar *>(name);
}

QLabel *label(Ui::Form1 &ui, const QString &name)
{
    return ui.centralWidget->findChild<QLabel *>(name);
}

QAbstractButton *button(Ui::Form1 &ui, const QString &name)
{
    return ui.centralWidget->findChild<QAbstractButton *>(name);
}

QImage pictureOf(const QString &file)
{
    return QPixmap(QStringLiteral(":/pictures/") + file).toImage();
}

} // namespace

void TestInterlocks::valueLabelsFollowSliders_data()
{
    QTest::addColumn<QString>("sliderName");
    QTest::addColumn<QString>("labelName");
    QTest::addColumn<int>("value");
    const struct {
        const char *slider, *label;
        int value;
    } rows[] = {{"VScroll1", "Label6", 640},     {"VScroll3", "Label23", 17},
                {"VScroll4", "Label24", 360},    {"VScroll5", "Label25", 250},
                {"VScroll6", "Label26", 33},     {"VScroll7", "Label27", 60},
                {"VScroll8", "Label10", 2000},   {"VScroll9", "Label13", 100},
                {"VScroll10", "Label12", 999},   {"VScroll11", "Label11", 42},
                {"VScroll12", "Label35", 1000},  {"VScroll13", "Label44", 360},
                {"VScroll14", "Label41", -3200}, {"VScroll15", "Label48", 7},
                {"VScroll16", "Label47", 1000},  {"HScroll1", "Label38", 3200},
                {"HScroll2", "Label45", 5}};
    for (const auto &row : rows)
        QTest::newRow(row.slider) << row.slider << row.label << row.value;
}

void TestInterlocks::valueLabelsFollowSliders()
{
    QFETCH(QString, sliderName);
    QFETCH(QString, labelName);
    QFETCH(int, value);
    WindowFixture w;
    slider(w.ui, sliderName)->setValue(value);
    QCOMPARE(slider(w.ui, sliderName)->value(), value);
    QCOMPARE(label(w.ui, labelName)->text(), QString::number(value));
}

void TestInterlocks::smallWheelPulledBelowLarge_data()
{
    QTest::addColumn<int>("large");
    QTest::addColumn<int>("small");
    QTest::addColumn<int>("pageStep");
    QTest::addColumn<bool>("smallWheelBox");
    // Small wheel at 30 under a large wheel of 100, then the large wheel moves.
    QTest::newRow("large to 20") << 20 << 19 << 10 << true;
    QTest::newRow("large to 8") << 8 << 7 << 1 << true;
    QTest::newRow("large to 11") << 11 << 10 << 10 << true;
    QTest::newRow("large to 10") << 10 << 9 << 1 << true;
    QTest::newRow("large to 31 leaves small") << 31 << 30 << 10 << true;
    QTest::newRow("large to 2") << 2 << 1 << 1 << false;
}

void TestInterlocks::smallWheelPulledBelowLarge()
{
    QFETCH(int, large);
    QFETCH(int, small);
    QFETCH(int, pageStep);
    QFETCH(bool, smallWheelBox);
    WindowFixture w;
    w.ui.VScroll1->setValue(100);
    w.ui.VScroll2->setValue(30);
    QCOMPARE(w.ui.VScroll2->value(), 30);

    w.ui.VScroll1->setValue(large);
    QCOMPARE(w.ui.VScroll2->value(), small);
    QCOMPARE(w.ui.VScroll2->maximum(), large - 1);
    QCOMPARE(w.ui.VScroll2->pageStep(), pageStep);
    QCOMPARE(w.ui.Label6->text(), QString::number(large));
    QCOMPARE(w.ui.Label22->text(), QString::number(small));
    QCOMPARE(w.ui.Check10->isEnabled(), smallWheelBox);
}

void TestInterlocks::smallWheelAtStartComesBack()
{
    WindowFixture w;
    QCOMPARE(w.ui.VScroll2->maximum(), 999);
    w.ui.VScroll2->setValue(500);
    QCOMPARE(w.ui.VScroll2->value(), 1);
    QCOMPARE(w.ui.Label22->text(), QStringLiteral("1"));
    QVERIFY(!w.ui.Check10->isEnabled());
}

void TestInterlocks::smallWheelBoxFollowsSmallWheel()
{
    WindowFixture w;
    w.ui.VScroll1->setValue(50);
    w.ui.VScroll2->setValue(5);
    QVERIFY(w.ui.Check10->isEnabled());
    w.ui.Check10->setChecked(true);

    w.ui.VScroll2->setValue(1);
    QVERIFY(!w.ui.Check10->isEnabled());
    QVERIFY(w.ui.Check10->isChecked()); // the tick stays as it was
    w.ui.VScroll2->setValue(2);
    QVERIFY(w.ui.Check10->isEnabled());
}

void TestInterlocks::positionsSnapDown_data()
{
    QTest::addColumn<QString>("sliderName");
    QTest::addColumn<QString>("labelName");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("snapped");
    QTest::newRow("X 2005") << "HScroll1"
                            << "Label38" << 2005 << 2000;
    QTest::newRow("X -3195") << "HScroll1"
                             << "Label38" << -3195 << -3200;
    QTest::newRow("X 9") << "HScroll1"
                         << "Label38" << 9 << 0;
    QTest::newRow("X -1") << "HScroll1"
                          << "Label38" << -1 << -10;
    QTest::newRow("Y -15") << "VScroll14"
                           << "Label41" << -15 << -20;
    QTest::newRow("Y -3200") << "VScroll14"
                             << "Label41" << -3200 << -3200;
    QTest::newRow("Y 3199") << "VScroll14"
                            << "Label41" << 3199 << 3190;
    QTest::newRow("Y -20") << "VScroll14"
                           << "Label41" << -20 << -20;
}

void TestInterlocks::positionsSnapDown()
{
    QFETCH(QString, sliderName);
    QFETCH(QString, labelName);
    QFETCH(int, value);
    QFETCH(int, snapped);
    WindowFixture w;
    slider(w.ui, sliderName)->setValue(value);
    QCOMPARE(slider(w.ui, sliderName)->value(), snapped);
    QCOMPARE(label(w.ui, labelName)->text(), QString::number(snapped));
}

// Whichever of the thickness and the drawing mode changed last decides
// whether the draw style can be chosen.
void TestInterlocks::thicknessAndModeShareDrawStyle()
{
    WindowFixture w;
    const auto styleEnabled = [&w] {
        const bool on = w.ui.Option6->isEnabled();
        for (QWidget *c :
             {static_cast<QWidget *>(w.ui.Option7), static_cast<QWidget *>(w.ui.Option8),
              static_cast<QWidget *>(w.ui.Label37)})
            if (c->isEnabled() != on)
                QTest::qFail("the draw-style group is split", __FILE__, __LINE__);
        return on;
    };
    w.ui.Option7->setChecked(true);
    w.ui.VScroll9->setValue(5);
    QVERIFY(!styleEnabled());
    QVERIFY(w.ui.Option7->isChecked()); // the selected style does not change
    w.ui.Option3->setChecked(true);
    QVERIFY(styleEnabled());
    w.ui.Option2->setChecked(true);
    QVERIFY(!styleEnabled());
    w.ui.VScroll9->setValue(1);
    QVERIFY(styleEnabled()); // in DOTS mode too
    w.ui.Option1->setChecked(true);
    QVERIFY(styleEnabled());
    QCOMPARE(w.ui.Label13->text(), QStringLiteral("1"));
}

void TestInterlocks::drawingModes_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("circleRadius");
    QTest::addColumn<bool>("drawStyle");
    QTest::newRow("DOTS") << "Option2"
                          << "DOTS" << false << false;
    QTest::newRow("CIRCLES") << "Option3"
                             << "CIRCLES" << true << true;
    QTest::newRow("LINES after CIRCLES") << "Option1"
                                         << "LINES" << false << true;
}

void TestInterlocks::drawingModes()
{
    QFETCH(QString, option);
    QFETCH(QString, mode);
    QFETCH(bool, circleRadius);
    QFETCH(bool, drawStyle);
    WindowFixture w;
    if (option == QLatin1String("Option1"))
        w.ui.Option3->setChecked(true);
    w.focusElsewhere();
    button(w.ui, option)->setChecked(true);
    QCOMPARE(QString::fromStdString(w.form.drawingmode), mode);
    QCOMPARE(QString::fromStdString(w.form.readParameters().drawingmode), mode);
    QCOMPARE(w.ui.VScroll12->isEnabled(), circleRadius);
    QCOMPARE(w.ui.Label35->isEnabled(), circleRadius);
    QCOMPARE(w.ui.Label36->isEnabled(), circleRadius);
    QCOMPARE(w.ui.Option8->isEnabled(), drawStyle);
    QCOMPARE(w.ui.Label37->isEnabled(), drawStyle);
    QCOMPARE(w.focus(), w.ui.Command1);
    // One mode selected at a time.
    int selected = 0;
    for (QAbstractButton *b : {w.ui.Option1, w.ui.Option2, w.ui.Option3})
        selected += b->isChecked() ? 1 : 0;
    QCOMPARE(selected, 1);
}

// Each row is a list of steps on the window, then what the colour-mode pair
// shows. Steps: "Check1+" ticks a box, "Check1-" clears it, "count" clicks the
// colour count, "caption:TEXT" sets its caption, "EACH" selects EACH,
// "small:N" sets the small wheel (under a large wheel of 100).
void TestInterlocks::colourModeRule_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("within");
    QTest::addColumn<QString>("caption");

    const QString one = QStringLiteral("ONE COLOUR"), two = QStringLiteral("TWO COLOURS");
    // Hole, Width, Rotate, Height: A and not "ONE COLOUR".
    QTest::newRow("hole with one colour") << QStringList{"Check1+"} << false << true << one;
    QTest::newRow("hole then count") << QStringList{"Check1+", "count"} << true << true << two;
    QTest::newRow("count then height") << QStringList{"count", "Check7+"} << true << true << two;
    QTest::newRow("clearing hole selects within")
        << QStringList{"Check1+", "count", "EACH", "Check1-"} << false << true << two;
    QTest::newRow("second box keeps each")
        << QStringList{"Check1+", "count", "EACH", "Check2+"} << true << false << two;
    QTest::newRow("clearing one of two boxes keeps each")
        << QStringList{"Check1+", "Check3+", "count", "EACH", "Check1-"} << true << false << two;
    QTest::newRow("small wheel plays no part for hole")
        << QStringList{"small:5", "Check10+", "Check1+"} << false << true << one;

    // The colour count: the new caption two to five colours, and A or S.
    QTest::newRow("count without any box") << QStringList{"count"} << false << true << two;
    QTest::newRow("count with small wheel")
        << QStringList{"small:5", "Check10+", "count"} << true << true << two;
    QTest::newRow("four to five with width")
        << QStringList{"Check2+", "caption:FOUR COLOURS", "count"} << true << true
        << "FIVE COLOURS";
    QTest::newRow("five wraps to one")
        << QStringList{"Check2+", "caption:FOUR COLOURS", "count", "EACH", "count"} << false << true
        << one;
    QTest::newRow("five wraps to one with small wheel")
        << QStringList{"small:5", "Check2+", "caption:FIVE COLOURS", "Check10+", "EACH", "count"}
        << false << true << one;
    QTest::newRow("unknown caption with rotate")
        << QStringList{"Check3+", "caption:SIX COLOURS", "count"} << true << true << "SIX COLOURS";
    QTest::newRow("unknown caption alone")
        << QStringList{"caption:one colour", "count"} << false << true << "one colour";

    // Small Wheel: S alone.
    QTest::newRow("small wheel alone") << QStringList{"small:5", "Check10+"} << true << true << one;
    QTest::newRow("small wheel cleared")
        << QStringList{"small:5", "Check10+", "EACH", "Check10-"} << false << true << one;
    QTest::newRow("small wheel selects within")
        << QStringList{"Check1+", "count", "EACH", "small:5", "Check10+"} << true << true << two;
}

void TestInterlocks::colourModeRule()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, enabled);
    QFETCH(bool, within);
    QFETCH(QString, caption);
    WindowFixture w;
    for (const QString &step : steps) {
        if (step == QLatin1String("count")) {
            w.ui.Command4->click();
        } else if (step == QLatin1String("EACH")) {
            QVERIFY2(w.ui.Option5->isEnabled(), "EACH cannot be chosen here");
            w.ui.Option5->click();
        } else if (step.startsWith(QLatin1String("caption:"))) {
            w.ui.Command4->setText(step.mid(8));
        } else if (step.startsWith(QLatin1String("small:"))) {
            w.ui.VScroll1->setValue(100);
            w.ui.VScroll2->setValue(step.mid(6).toInt());
        } else {
            auto *box = qobject_cast<QCheckBox *>(button(w.ui, step.chopped(1)));
            QVERIFY2(box && box->isEnabled(), qPrintable(step));
            box->click();
            QCOMPARE(box->isChecked(), step.endsWith(QLatin1Char('+')));
        }
    }
    QCOMPARE(w.ui.Option4->isEnabled(), enabled);
    QCOMPARE(w.ui.Option5->isEnabled(), enabled);
    QCOMPARE(w.ui.Option4->isChecked(), within);
    QCOMPARE(w.ui.Option5->isChecked(), !within);
    QCOMPARE(w.ui.Command4->text(), caption);
    QCOMPARE(w.form.readParameters().colourmodeenabled, enabled);
}

void TestInterlocks::rotateZeroesItsStep()
{
    WindowFixture w;
    QVERIFY(!w.ui.VScroll5->isEnabled());
    w.ui.Check3->click();
    for (QWidget *c : {static_cast<QWidget *>(w.ui.VScroll5), static_cast<QWidget *>(w.ui.Label19),
                       static_cast<QWidget *>(w.ui.Label25)})
        QVERIFY(c->isEnabled());
    w.ui.VScroll5->setValue(15);
    QCOMPARE(w.ui.Label25->text(), QStringLiteral("15"));

    w.focusElsewhere();
    w.ui.Check3->click();
    QCOMPARE(w.ui.VScroll5->value(), 0);
    QCOMPARE(w.ui.Label25->text(), QStringLiteral("0"));
    QVERIFY(!w.ui.VScroll5->isEnabled());
    QVERIFY(!w.ui.Label19->isEnabled());
    QVERIFY(!w.ui.Label25->isEnabled());
    QCOMPARE(w.focus(), w.ui.Command1);

    w.ui.Check3->click();
    QCOMPARE(w.ui.VScroll5->value(), 0);
    QVERIFY(w.ui.VScroll5->isEnabled());
}

void TestInterlocks::widthAndHeightKeepTheirStep_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("sliderName");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("labelName");
    QTest::newRow("Width") << "Check2"
                           << "VScroll10"
                           << "Label3"
                           << "Label12";
    QTest::newRow("Height") << "Check7"
                            << "VScroll11"
                            << "Label5"
                            << "Label11";
}

void TestInterlocks::widthAndHeightKeepTheirStep()
{
    QFETCH(QString, box);
    QFETCH(QString, sliderName);
    QFETCH(QString, heading);
    QFETCH(QString, labelName);
    WindowFixture w;
    QScrollBar *step = slider(w.ui, sliderName);
    QList<QWidget *> group{step, label(w.ui, heading), label(w.ui, labelName)};
    for (QWidget *c : group)
        QVERIFY(!c->isEnabled());

    button(w.ui, box)->click();
    for (QWidget *c : group)
        QVERIFY(c->isEnabled());
    QCOMPARE(step->value(), 1);
    step->setValue(7);

    button(w.ui, box)->click();
    for (QWidget *c : group)
        QVERIFY(!c->isEnabled());
    QCOMPARE(step->value(), 7);
    QCOMPARE(label(w.ui, labelName)->text(), QStringLiteral("7"));
}

void TestInterlocks::positionBoxesZeroTheMove_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QStringList>("group");
    QTest::addColumn<QString>("stepName");
    QTest::addColumn<QString>("moveName");
    QTest::addColumn<QString>("moveLabel");
    QTest::newRow("X Position") << "Check11" << QStringList{"HScroll2",  "Label46", "Label45",
                                                            "VScroll16", "Label50", "Label47"}
                                << "HScroll2"
                                << "VScroll16"
                                << "Label47";
    QTest::newRow("Y Position") << "Check12" << QStringList{"VScroll13", "Label43", "Label44",
                                                            "VScroll15", "Label49", "Label48"}
                                << "VScroll13"
                                << "VScroll15"
                                << "Label48";
}

void TestInterlocks::positionBoxesZeroTheMove()
{
    QFETCH(QString, box);
    QFETCH(QStringList, group);
    QFETCH(QString, stepName);
    QFETCH(QString, moveName);
    QFETCH(QString, moveLabel);
    WindowFixture w;
    const auto groupEnabled = [&](bool on) {
        for (const QString &name : group) {
            auto *c = w.ui.centralWidget->findChild<QWidget *>(name);
            if (!c || c->isEnabled() != on)
                return false;
        }
        return true;
    };
    QVERIFY(groupEnabled(false));
    button(w.ui, box)->click();
    QVERIFY(groupEnabled(true));
    slider(w.ui, stepName)->setValue(40);
    slider(w.ui, moveName)->setValue(300);

    button(w.ui, box)->click();
    QVERIFY(groupEnabled(false));
    QCOMPARE(slider(w.ui, moveName)->value(), 0);
    QCOMPARE(label(w.ui, moveLabel)->text(), QStringLiteral("0"));
    QCOMPARE(slider(w.ui, stepName)->value(), 40);
    // These boxes leave the colour mode alone.
    QVERIFY(!w.ui.Option4->isEnabled());
}

void TestInterlocks::designTypeCycles_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("toolTip");
    QTest::newRow("hypo") << "HYPOCYCLOID"
                          << "EPICYCLOID"
                          << "epicycloid.svg"
                          << "Small Wheel outside Large Wheel.";
    QTest::newRow("epi") << "EPICYCLOID"
                         << "HYPO/EPICYCLOID"
                         << "hypoepicycloid.svg"
                         << "Small Wheel outside Large Wheel 1/2 the time.";
    QTest::newRow("hypo/epi") << "HYPO/EPICYCLOID"
                              << "HYPOCYCLOID"
                              << "hypocycloid.svg"
                              << "Small Wheel inside Large Wheel.";
    QTest::newRow("other case") << "Epicycloid"
                                << "HYPOCYCLOID"
                                << "hypocycloid.svg"
                                << "Small Wheel inside Large Wheel.";
    QTest::newRow("from a file") << "TROCHOID"
                                 << "HYPOCYCLOID"
                                 << "hypocycloid.svg"
                                 << "Small Wheel inside Large Wheel.";
}

void TestInterlocks::designTypeCycles()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, picture);
    QFETCH(QString, toolTip);
    WindowFixture w;
    w.ui.Command5->setText(before);
    w.focusElsewhere();
    w.ui.Command5->click();
    QCOMPARE(w.ui.Command5->text(), after);
    QCOMPARE(w.ui.Command5->toolTip(), toolTip);
    QCOMPARE(w.ui.Picture5->pixmap().toImage(), pictureOf(picture));
    QCOMPARE(QString::fromStdString(w.form.readParameters().designtype), after);
    QCOMPARE(w.focus(), w.ui.Command1);
}

void TestInterlocks::colourCountCycles_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("shown");
    QTest::newRow("one") << "ONE COLOUR"
                         << "TWO COLOURS" << 2;
    QTest::newRow("two") << "TWO COLOURS"
                         << "THREE COLOURS" << 3;
    QTest::newRow("three") << "THREE COLOURS"
                           << "FOUR COLOURS" << 4;
    QTest::newRow("four") << "FOUR COLOURS"
                          << "FIVE COLOURS" << 5;
    QTest::newRow("five") << "FIVE COLOURS"
                          << "ONE COLOUR" << 1;
    QTest::newRow("unknown keeps the swatches") << "TWO COLOUR"
                                                << "TWO COLOUR" << 1;
}

void TestInterlocks::colourCountCycles()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(int, shown);
    WindowFixture w;
    const auto swatches = w.form.swatches();
    if (before == QLatin1String("FIVE COLOURS"))
        for (QPushButton *s : swatches)
            s->show();
    const auto colours = w.form.readParameters().colours;
    w.ui.Command4->setText(before);
    w.focusElsewhere();

    w.ui.Command4->click();
    QCOMPARE(w.ui.Command4->text(), after);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(!swatches[static_cast<std::size_t>(i)]->isHidden(), i < shown);
    QCOMPARE(w.form.readParameters().colours, colours); // hidden swatches keep their colour
    QCOMPARE(w.focus(), w.ui.Command14);                // the focus stays on the button pressed
}

void TestInterlocks::defaultPositions_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::newRow("0") << 0 << "centre" << 0 << 0;
    QTest::newRow("1") << 1 << "bottom right" << 2000 << 2000;
    QTest::newRow("2") << 2 << "bottom left" << -2000 << 2000;
    QTest::newRow("3") << 3 << "top left" << -2000 << -2000;
    QTest::newRow("4") << 4 << "top right" << 2000 << -2000;
    QTest::newRow("5") << 5 << "Top Centre" << 0 << -2000;
    QTest::newRow("6") << 6 << "Right Centre" << 2000 << 0;
    QTest::newRow("7") << 7 << "Bottom Centre" << 0 << 2000;
    QTest::newRow("8") << 8 << "Left Centre" << -2000 << 0;
}

void TestInterlocks::defaultPositions()
{
    QFETCH(int, index);
    QFETCH(QString, caption);
    QFETCH(int, x);
    QFETCH(int, y);
    WindowFixture w;
    w.ui.HScroll1->setValue(1230);
    w.ui.VScroll14->setValue(-450);
    QPushButton *b = w.form.Command12[static_cast<std::size_t>(index)];
    QCOMPARE(b->text(), caption);
    b->click();
    QCOMPARE(w.ui.HScroll1->value(), x);
    QCOMPARE(w.ui.VScroll14->value(), y);
    QCOMPARE(w.ui.Label38->text(), QString::number(x));
    QCOMPARE(w.ui.Label41->text(), QString::number(y));
    QCOMPARE(w.focus(), w.ui.Command1);
}

void TestInterlocks::focusGoesToDrawOnlyWhileEnabled()
{
    WindowFixture w;
    w.focusElsewhere();
    w.ui.VScroll3->setValue(12);
    QCOMPARE(w.focus(), w.ui.Command1);

    // During a run DRAW is disabled and the focus stays where it is.
    w.ui.Command1->setEnabled(false);
    w.focusElsewhere();
    w.ui.VScroll3->setValue(13);
    w.ui.Check4->click();
    w.ui.Command12_3->click();
    QCOMPARE(w.focus(), w.ui.Command14);
}

void TestInterlocks::unchangedValueRunsNothing()
{
    WindowFixture w;
    w.focusElsewhere();
    w.ui.Label23->setText(QStringLiteral("untouched"));
    w.ui.VScroll3->setValue(w.ui.VScroll3->value());
    QCOMPARE(w.ui.Label23->text(), QStringLiteral("untouched"));

    w.form.drawingmode = "untouched";
    w.ui.Option1->setChecked(true); // already selected
    QCOMPARE(w.form.drawingmode, std::string("untouched"));

    // Captions, maxima and page steps run nothing either.
    w.ui.VScroll1->setMaximum(1000);
    w.ui.VScroll2->setPageStep(3);
    w.ui.Command4->setText(QStringLiteral("TWO COLOURS"));
    QCOMPARE(w.ui.Label6->text(), QStringLiteral("2"));
    QVERIFY(w.ui.Command7->isHidden());
    QCOMPARE(w.focus(), w.ui.Command14);
}

RSX_REGISTER_TEST(TestInterlocks)
#include "tst_interlocks.moc"
