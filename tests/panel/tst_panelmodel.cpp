// The control rules, Load, Reset and RANDOM on the panel model alone, without
// a window: the same rules the window's tests check through its widgets.

#include "LoadCommand.h"
#include "PanelModel.h"
#include "RandomSource.h"

#include "TestMain.h"

#include <QTemporaryDir>

#include <deque>

using rsx::ControlId;
using rsx::Field;
using rsx::PanelModel;
using rsx::Part;

namespace {

// Records what the panel reports.
struct Recorder : rsx::PanelObserver {
    // Each panelChanged call adds one list, so the number of entries is the number of reports. The
    // chain test expects exactly one entry.
    std::vector<std::vector<ControlId>> reports;
    // Counts focusDrawRequested calls, one for each rule that asks for the DRAW button's focus.
    int focus = 0;
    void panelChanged(const std::vector<ControlId> &changed) override
    {
        reports.push_back(changed);
    }
    void focusDrawRequested() override { ++focus; }
};

// A misspelt field in a script or expectation stops the whole run through qFatal, not just the
// current row.
Field fieldNamed(const QString &name)
{
    const rsx::FieldInfo *f = rsx::findDesignField(name.toStdString());
    if (!f)
        qFatal("no field %s", qPrintable(name));
    return f->id;
}

// Maps the first word of an expectation to a control part. An unknown word makes map::at throw
// instead of returning a default part.
Part partNamed(const QString &name)
{
    static const std::map<QString, Part> parts{
        {"slider", Part::Slider}, {"label", Part::Label},   {"heading", Part::Heading},
        {"box", Part::Box},       {"option", Part::Option}, {"caption", Part::Caption},
        {"swatch", Part::Swatch}};
    return parts.at(name);
}

// One step of a script, as a person or code of the window would do it:
// "set FIELD=N", "tick FIELD", "clear FIELD", "select FIELD=I",
// "click FIELD", "position I", "caption FIELD=TEXT".
void run(PanelModel &panel, const QString &step)
{
    // The verb is the text before the first space and the rest is everything after it, spaces
    // included, so "caption colourcount=FIVE COLOURS" keeps "FIVE COLOURS" whole. The field is
    // looked up before the verb is checked, so an unknown field name aborts even when the verb is
    // also wrong.
    const QString verb = step.section(QLatin1Char(' '), 0, 0);
    const QString rest = step.section(QLatin1Char(' '), 1);
    const Field f = fieldNamed(rest.section(QLatin1Char('='), 0, 0));
    // Steps without "=" such as "tick autohole" leave the value empty. Those verbs never read it.
    const QString value = rest.section(QLatin1Char('='), 1);
    // A value that is not a number turns into 0 through toInt.
    if (verb == QLatin1String("set"))
        panel.setSliderValue(f, value.toInt());
    else if (verb == QLatin1String("tick"))
        panel.setBoxChecked(f, true);
    else if (verb == QLatin1String("clear"))
        panel.setBoxChecked(f, false);
    else if (verb == QLatin1String("select"))
        panel.selectOption(f, value.toInt());
    else if (verb == QLatin1String("click"))
        panel.clickCaption(f);
    else if (verb == QLatin1String("caption"))
        panel.setCaption(f, value.toStdString());
    else
        qFatal("unknown step %s", qPrintable(step));
}

// "PART FIELD[#INDEX].WHAT=VALUE" with WHAT one of value, max, page, text,
// enabled, visible.
void check(const PanelModel &panel, const QString &expectation)
{
    // Worked parse of "option drawstyle#2.enabled=0": part "option", lhs "drawstyle#2.enabled",
    // want "0", target "drawstyle#2", what "enabled", index 2. Without "#" the index section is
    // empty, and toInt turns it into 0.
    const QString part = expectation.section(QLatin1Char(' '), 0, 0);
    const QString rest = expectation.section(QLatin1Char(' '), 1);
    const QString lhs = rest.section(QLatin1Char('='), 0, 0);
    const QString want = rest.section(QLatin1Char('='), 1);
    const QString target = lhs.section(QLatin1Char('.'), 0, 0);
    const QString what = lhs.section(QLatin1Char('.'), 1);
    const ControlId id{partNamed(part), fieldNamed(target.section(QLatin1Char('#'), 0, 0)),
                       target.section(QLatin1Char('#'), 1).toInt()};
    // The state is read once, and the WHAT word below picks which member is turned into text.
    const rsx::ControlState &s = panel.state(id);
    // A WHAT word not handled below leaves this empty, so the check passes only when the expected
    // text is empty too.
    QString got;
    if (what == QLatin1String("value"))
        got = QString::number(s.value);
    else if (what == QLatin1String("max"))
        got = QString::number(s.maximum);
    else if (what == QLatin1String("page"))
        got = QString::number(s.pageStep);
    else if (what == QLatin1String("text"))
        got = QString::fromStdString(s.text);
    else if (what == QLatin1String("enabled"))
        got = QString::number(s.enabled);
    else if (what == QLatin1String("visible"))
        got = QString::number(s.visible);
    // The failure message shows the whole expectation followed by the actual text, e.g. "slider
    // xpos.value=2000 but is 2005".
    QVERIFY2(got == want, qPrintable(expectation + QStringLiteral(" but is ") + got));
}

// Answers every question with its default and keeps them, and records what
// Load asks of the canvas.
struct FakeLoadHost : rsx::LoadHost {
    // Every notice Load raises is kept in order. Tests read the count and the last title.
    std::vector<rsx::MessageRequest> messages;
    // Canvas requests are kept in order, so tests can check that the snapshot comes first and the
    // restore comes last.
    std::vector<std::string> calls;
    rsx::MsgAnswer ask(const rsx::MessageRequest &request) override
    {
        messages.push_back(request);
        return request.defaultButton;
    }
    void takesnapshot() override { calls.push_back("snapshot"); }
    void restoresnapshot() override { calls.push_back("restore"); }
    void clearWithUndo() override { calls.push_back("clear"); }
    void offerBackground(rsx::ColourValue colour) override
    {
        // The colour goes into the entry so a check can tell which background was offered.
        calls.push_back("background " + std::to_string(colour));
    }
};

// Hands out the given numbers front first. A test must list at least as many numbers as the panel
// draws.
class ScriptedRandom : public rsx::RandomSource {
public:
    explicit ScriptedRandom(std::deque<float> numbers) : m_numbers(std::move(numbers)) {}
    // Does nothing, so a reseed inside the panel cannot change the scripted sequence.
    void reseedFromClock() override {}
    float next() override
    {
        const float n = m_numbers.front();
        m_numbers.pop_front();
        return n;
    }

private:
    std::deque<float> m_numbers;
};

QString dataFile(const char *name)
{
    // The macro is joined to "/" by literal concatenation, so it must expand to a string literal.
    return QStringLiteral(ROSETRIX_PARAM_DATA "/") + QLatin1String(name);
}

} // namespace

class TestPanelModel : public QObject {
    Q_OBJECT

private slots:
    void rules_data();
    void rules();
    void reportsEachChangeOnceAfterTheChain();
    void sameValueRunsNothing();
    void rangesFollowTheWheels();
    void loadAppliesTheFile_data();
    void loadAppliesTheFile();
    void loadStopsAtAValueItsControlCannotTake();
    void resetAllGivesTheStartUpDesign();
    void randomStaysDrawable_data();
    void randomStaysDrawable();
};

// Each row runs its steps in order on a fresh panel, then checks each expectation against the
// panel's control states.
void TestPanelModel::rules_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("expected");
    // At start-up the small wheel's range is 1 to 1, so 500 is pulled down to 1. A small wheel of
    // 1 also disables its box.
    QTest::newRow("small wheel held below the large one at start")
        << QStringList{"set smallwheel=500"}
        << QStringList{"slider smallwheel.value=1", "label smallwheel.text=1",
                       "box autosmallwheel.enabled=0"};
    // Large 100 with small 30 is legal. Moving the large wheel to 20 pulls the small wheel to 19,
    // the large wheel less 1, and its maximum becomes 19.
    QTest::newRow("large wheel pulls the small one and sets its range")
        << QStringList{"set largewheel=100", "set smallwheel=30", "set largewheel=20"}
        << QStringList{"slider smallwheel.value=19", "slider smallwheel.max=19",
                       "slider smallwheel.page=10", "label largewheel.text=20"};
    // With the large wheel at 8 the small wheel falls to 7 and the page step becomes 1 instead of
    // 10.
    QTest::newRow("below 11 the page step is 1")
        << QStringList{"set largewheel=100", "set smallwheel=30", "set largewheel=8"}
        << QStringList{"slider smallwheel.value=7", "slider smallwheel.page=1"};
    QTest::newRow("small wheel 1 disables its box, keeps the tick")
        << QStringList{"set largewheel=100", "set smallwheel=5", "tick autosmallwheel",
                       "set smallwheel=1"}
        << QStringList{"box autosmallwheel.enabled=0", "box autosmallwheel.value=1"};
    // Positions snap downward, not toward zero: 2005 becomes 2000, and -15 becomes -20.
    QTest::newRow("positions snap down to tens")
        << QStringList{"set xpos=2005", "set ypos=-15"}
        << QStringList{"slider xpos.value=2000", "label xpos.text=2000", "slider ypos.value=-20",
                       "label ypos.text=-20"};
    QTest::newRow("thick lines have no draw style")
        << QStringList{"set thickness=5"}
        << QStringList{"option drawstyle#0.enabled=0", "heading drawstyle.enabled=0"};
    QTest::newRow("LINES gives the style back, DOTS takes it")
        << QStringList{"set thickness=5", "select drawingmode=2", "select drawingmode=1"}
        << QStringList{"option drawstyle#2.enabled=0", "slider circleradius.enabled=0"};
    QTest::newRow("thickness 1 enables the style in DOTS mode too")
        << QStringList{"select drawingmode=1", "set thickness=5", "set thickness=1"}
        << QStringList{"option drawstyle#1.enabled=1"};
    QTest::newRow("CIRCLES enables the radius")
        << QStringList{"select drawingmode=2"}
        << QStringList{"slider circleradius.enabled=1", "heading circleradius.enabled=1",
                       "label circleradius.enabled=1"};
    QTest::newRow("one colour keeps the colour mode off")
        << QStringList{"tick autohole"}
        << QStringList{"option colourmode#0.enabled=0", "option colourmode#1.enabled=0"};
    // Clicking the colour count gives two colours, which enables the colour mode. Clearing Hole
    // then forces option 0 and disables option 1.
    QTest::newRow("two colours turn it on, clearing Hole selects WITHIN")
        << QStringList{"tick autohole", "click colourcount", "select colourmode=1",
                       "clear autohole"}
        << QStringList{"option colourmode#0.value=1", "option colourmode#1.enabled=0"};
    // The caption is set to the last count first, so one click wraps it to ONE COLOUR and hides
    // the second swatch.
    QTest::newRow("five colours go round to one")
        << QStringList{"tick autowidth", "caption colourcount=FIVE COLOURS", "click colourcount"}
        << QStringList{"caption colourcount.text=ONE COLOUR", "swatch colours#1.visible=0",
                       "option colourmode#0.enabled=0"};
    QTest::newRow("Small Wheel enables the mode with one colour")
        << QStringList{"set largewheel=100", "set smallwheel=5", "tick autosmallwheel"}
        << QStringList{"option colourmode#1.enabled=1", "option colourmode#0.value=1"};
    QTest::newRow("a later Hole applies the four-box rule")
        << QStringList{"set largewheel=100", "set smallwheel=5", "tick autosmallwheel",
                       "tick autohole"}
        << QStringList{"option colourmode#1.enabled=0"};
    // Clearing Rotate sets its step to 0. Ticking again enables the slider but does not restore
    // 40.
    QTest::newRow("clearing Rotate zeroes its step")
        << QStringList{"tick autorotate", "set rotatestep=40", "clear autorotate",
                       "tick autorotate"}
        << QStringList{"slider rotatestep.value=0", "label rotatestep.text=0",
                       "slider rotatestep.enabled=1"};
    QTest::newRow("Width enables its step, keeping the value")
        << QStringList{"tick autowidth"}
        << QStringList{"slider widthstep.enabled=1", "slider widthstep.value=1",
                       "heading widthstep.enabled=1"};
    // Clearing X Position zeroes Move X but only disables X Step, which keeps its 40.
    QTest::newRow("clearing X Position zeroes Move X, keeps X Step")
        << QStringList{"tick autoxpos", "set movex=300", "set xstep=40", "clear autoxpos"}
        << QStringList{"slider movex.value=0", "label movex.text=0", "slider xstep.value=40",
                       "slider xstep.enabled=0"};
    // Two clicks from the start-up type land on HYPO/EPICYCLOID.
    QTest::newRow("design type cycles") << QStringList{"click designtype", "click designtype"}
                                        << QStringList{"caption designtype.text=HYPO/EPICYCLOID"};
    // A caption text outside the cycle, lower case here, is not found, and the next click goes to
    // HYPOCYCLOID.
    QTest::newRow("an unknown design type goes to HYPOCYCLOID")
        << QStringList{"caption designtype=hypocycloid", "click designtype"}
        << QStringList{"caption designtype.text=HYPOCYCLOID"};
    // An unrecognised count text stays as it is after a click, and the second swatch stays hidden.
    QTest::newRow("an unknown colour count does not advance")
        << QStringList{"caption colourcount=TWO COLOUR", "click colourcount"}
        << QStringList{"caption colourcount.text=TWO COLOUR", "swatch colours#1.visible=0"};
}

void TestPanelModel::rules()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, expected);
    PanelModel panel;
    for (const QString &step : steps)
        run(panel, step);
    for (const QString &e : expected)
        check(panel, e);
}

// The first two moves only set up a legal pair. Reports and focus are then cleared so that only
// the final move is counted.
void TestPanelModel::reportsEachChangeOnceAfterTheChain()
{
    PanelModel panel;
    Recorder seen;
    panel.setObserver(&seen);
    panel.setSliderValue(Field::LargeWheel, 100);
    panel.setSliderValue(Field::SmallWheel, 30);
    seen.reports.clear();
    seen.focus = 0;
    // The large wheel's rule sets the small wheel, whose rule runs nested:
    // one report at the end, each control once.
    panel.setSliderValue(Field::LargeWheel, 20);
    QCOMPARE(int(seen.reports.size()), 1);
    const std::vector<ControlId> &changed = seen.reports.front();
    for (const ControlId &id : changed)
        QCOMPARE(std::count(changed.begin(), changed.end(), id), 1L);
    // Looks for the index-0 control of a part and field, and requires exactly one occurrence.
    const auto has = [&changed](Part part, Field f) {
        return std::count(changed.begin(), changed.end(), ControlId{part, f, 0}) == 1;
    };
    QVERIFY(has(Part::Slider, Field::LargeWheel));
    QVERIFY(has(Part::Label, Field::LargeWheel));
    QVERIFY(has(Part::Slider, Field::SmallWheel));
    QVERIFY(has(Part::Label, Field::SmallWheel));
    // Focus to DRAW from both rules, the nested one first.
    QCOMPARE(seen.focus, 2);
}

void TestPanelModel::sameValueRunsNothing()
{
    PanelModel panel;
    Recorder seen;
    panel.setObserver(&seen);
    // Each of these calls passes the value the start-up panel already holds, so no rule runs and
    // nothing is reported.
    panel.setSliderValue(Field::HoleNumber, 0);
    panel.setBoxChecked(Field::Mirror, false);
    panel.selectOption(Field::DrawingMode, 0);
    panel.setCaption(Field::ColourCount, "ONE COLOUR");
    QVERIFY(seen.reports.empty());
    QCOMPARE(seen.focus, 0);
    // Hole's box applies only the colour-mode rule: no focus.
    panel.setBoxChecked(Field::AutoHole, true);
    QCOMPARE(seen.focus, 0);
}

void TestPanelModel::rangesFollowTheWheels()
{
    PanelModel panel;
    // Before the large wheel first changes, the slider's own maximum is 999
    // but the rule holds the small wheel below 2.
    QCOMPARE(panel.range(Field::SmallWheel), std::make_pair(1, 1));
    // While the small wheel's range is 1 to 1, applying 5 is refused, returns false and leaves the
    // value at 1.
    rsx::FieldValue v;
    v.number = 5;
    QVERIFY(!panel.applyField(Field::SmallWheel, v));
    QCOMPARE(panel.field(Field::SmallWheel).number, 1);
    v.number = 300;
    // Moving the large wheel to 300 widens the small wheel's range to 1 to 299. The slider's own
    // maximum follows.
    QVERIFY(panel.applyField(Field::LargeWheel, v));
    QCOMPARE(panel.range(Field::SmallWheel), std::make_pair(1, 299));
    QCOMPARE(panel.state({Part::Slider, Field::SmallWheel, 0}).maximum, 299);
}

void TestPanelModel::loadAppliesTheFile_data()
{
    QTest::addColumn<QString>("file");
    // Older layouts raise one notice. FakeLoadHost answers it with the default button and the load
    // goes on to Loaded.
    QTest::addColumn<int>("messages"); // the old-layout notice
    QTest::newRow("2.5") << "v25_complete.rsx" << 0;
    QTest::newRow("1.9") << "v19.rsx" << 1;
    QTest::newRow("2.0") << "v20_plus.rsx" << 1;
}

void TestPanelModel::loadAppliesTheFile()
{
    QFETCH(QString, file);
    QFETCH(int, messages);
    PanelModel panel;
    FakeLoadHost host;
    const QString path = dataFile(qPrintable(file));
    QCOMPARE(rsx::loadDesignFile(panel, path, host), rsx::LoadOutcome::Loaded);
    QCOMPARE(int(host.messages.size()), messages);
    // The snapshot first, the canvas cleared in the middle, the snapshot
    // back at the end.
    QCOMPARE(host.calls.front(), std::string("snapshot"));
    QVERIFY(std::find(host.calls.begin(), host.calls.end(), "clear") != host.calls.end());
    QCOMPARE(host.calls.back(), std::string("restore"));

    // Loading the same file into a fresh panel gives the same design: the
    // order leaves nothing to what the panel held before.
    PanelModel again;
    // The second panel starts away from the start-up design, so any value a load failed to set
    // would show up as a difference.
    again.setSliderValue(Field::LargeWheel, 900);
    again.setBoxChecked(Field::Mirror, true);
    FakeLoadHost other;
    QCOMPARE(rsx::loadDesignFile(again, path, other), rsx::LoadOutcome::Loaded);
    // Compares every design field. The field's name becomes the failure message.
    for (const rsx::FieldInfo &f : rsx::designFields())
        QVERIFY2(again.field(f.id) == panel.field(f.id), f.name);
}

void TestPanelModel::loadStopsAtAValueItsControlCannotTake()
{
    PanelModel panel;
    FakeLoadHost host;
    // A path that cannot be opened gives NothingLoaded and a notice with that title.
    QCOMPARE(rsx::loadDesignFile(panel, QStringLiteral("/nonexistent/x.rsx"), host),
             rsx::LoadOutcome::NothingLoaded);
    QCOMPARE(host.messages.back().title, QStringLiteral("Nothing loaded"));

    // A small wheel at or above the large wheel's maximum stops the load at
    // its step; what came before stays.
    QTemporaryDir dir;
    QFile in(dataFile("v25_complete.rsx"));
    QVERIFY(in.open(QIODevice::ReadOnly));
    // Splitting on "\n" leaves "\r" at the end of each line, and joining with "\n" puts the lines
    // back as they were. The first line holds several values, so editing fields 0 and 1 never
    // touches the "\r".
    QList<QByteArray> lines = in.readAll().split('\n');
    QList<QByteArray> first = lines[0].split(',');
    // Large wheel 10 and small wheel 20: the small wheel is above its maximum of 9, so the load
    // stops at the small wheel's step.
    first[0] = "10";
    first[1] = "20";
    lines[0] = first.join(',');
    QFile out(dir.filePath(QStringLiteral("stop.rsx")));
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(lines.join('\n'));
    out.close();
    FakeLoadHost stopped;
    QCOMPARE(rsx::loadDesignFile(panel, out.fileName(), stopped), rsx::LoadOutcome::Stopped);
    QCOMPARE(stopped.messages.back().title, QStringLiteral("Unable to load old .rsx file"));
    // The large wheel was applied before the stop and keeps 10. No restore is requested after a
    // stop.
    QCOMPARE(panel.field(Field::LargeWheel).number, 10);
    QVERIFY(std::find(stopped.calls.begin(), stopped.calls.end(), "restore") ==
            stopped.calls.end());
}

void TestPanelModel::resetAllGivesTheStartUpDesign()
{
    PanelModel panel;
    for (const char *step :
         {"set largewheel=400", "set smallwheel=123", "tick autorotate", "set rotatestep=30",
          "tick autoxpos", "set movex=50", "select drawingmode=2", "set circleradius=300",
          "click colourcount", "click colourcount", "click designtype", "select drawstyle=1"})
        run(panel, QString::fromLatin1(step));
    // Swatch 2 gets a colour that differs from the start-up one, so Reset has to undo the palette
    // as well.
    panel.setSwatchColour(2, 42);
    // After Reset, every field must match a default DesignParameters except drawstyle, and the
    // dependent controls must be disabled or hidden again.
    panel.resetAll();

    rsx::DesignParameters start;
    start.drawstyle = 1; // kept; Move X went to 0 as its box was cleared
    for (const rsx::FieldInfo &f : rsx::designFields())
        QVERIFY2(panel.field(f.id) == rsx::fieldValueOf(start, f.id), f.name);
    check(panel, "slider rotatestep.enabled=0");
    check(panel, "heading rotatestep.enabled=0");
    check(panel, "swatch colours#1.visible=0");
}

void TestPanelModel::randomStaysDrawable_data()
{
    QTest::addColumn<float>("first");
    QTest::addColumn<float>("second");
    QTest::addColumn<int>("large");
    QTest::addColumn<int>("small");
    // The first number draws the large wheel and the second the small one. 0.5 gives 501 and 250.
    QTest::newRow("middle") << 0.5f << 0.5f << 501 << 250;
    // 0.99999994 is the largest float below 1, so it gives the top of each range: 1000, and 999,
    // which is the large wheel less 1.
    QTest::newRow("highest") << 0.99999994f << 0.99999994f << 1000 << 999;
    // Zero gives the smallest drawable pair, 2 and 1.
    QTest::newRow("lowest") << 0.0f << 0.0f << 2 << 1;
}

void TestPanelModel::randomStaysDrawable()
{
    QFETCH(float, first);
    QFETCH(float, second);
    QFETCH(int, large);
    QFETCH(int, small);
    PanelModel panel;
    // The numbers after the two wheels feed the colours in order, so colour index 2 takes the
    // fifth number, 0.3.
    ScriptedRandom random({first, second, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f});
    Recorder seen;
    panel.setObserver(&seen);
    panel.randomWheelsAndColours(random);
    QCOMPARE(panel.field(Field::LargeWheel).number, large);
    QCOMPARE(panel.field(Field::SmallWheel).number, small);
    QCOMPARE(panel.field(Field::Colours).colours[2], rsx::colourOf(0.3f));
    // The random draw has to ask for DRAW's focus at least once.
    QVERIFY(seen.focus > 0);
}

RSX_TEST_MAIN(TestPanelModel)
#include "tst_panelmodel.moc"
