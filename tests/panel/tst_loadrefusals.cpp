// Which values Load's controls turn away: checked on the panel model at the
// moment each step of the apply order comes, the small wheel's maximum by its
// own rule. An old layout is refused whole with what is wrong; a 2.5 file
// stops at the step.

#include "LoadCommand.h"
#include "PanelModel.h"
#include "ParamFileTestSupport.h"
#include "ParameterReader.h"

#include "TestMain.h"

#include <QDir>
#include <QTemporaryDir>

using namespace rsx;
using namespace rsxtest;

namespace {

// Answers every notice with its default, keeps them, and records what Load
// asks of the canvas.
struct Host : LoadHost {
    std::vector<MessageRequest> messages;
    QStringList calls;
    MsgAnswer ask(const MessageRequest &request) override
    {
        messages.push_back(request);
        return request.defaultButton;
    }
    void takesnapshot() override { calls << "snapshot"; }
    void restoresnapshot() override { calls << "restore"; }
    void clearWithUndo() override { calls << "clear"; }
    void offerBackground(ColourValue) override { calls << "background"; }
};

LoadedDesign read(const QByteArray &file)
{
    const LoadResult r = readParameters(view(file));
    if (!r.ok())
        qFatal("fixture refused: %s", r.problem.c_str());
    return *r.design;
}

// The setting a step writes, by its field name; a palette colour by its number.
QString target(const ApplyStep &s)
{
    QString name = QLatin1String(fieldInfo(s.field).name);
    if (s.field == Field::Colours)
        name += QString::number(s.index + 1);
    return name;
}

// A panel whose large wheel went through `moves`, as a person would move it.
PanelModel panelAfter(const QList<int> &moves)
{
    PanelModel panel;
    for (int large : moves)
        panel.setSliderValue(Field::LargeWheel, large);
    return panel;
}

// Load of `file` written to disk under a temporary folder.
class OnDisk {
public:
    explicit OnDisk(const QByteArray &file)
    {
        QFile out(m_dir.filePath(QStringLiteral("design.rsx")));
        if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size())
            qFatal("cannot write the fixture");
        m_path = out.fileName();
    }
    const QString &path() const { return m_path; }
    LoadOutcome load(PanelModel &panel, Host &host) const
    {
        return loadDesignFile(panel, m_path, host);
    }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

} // namespace

class TestLoadRefusals : public QObject {
    Q_OBJECT
private slots:
    void smallWheelRange_data();
    void smallWheelRange();
    void rejectedAtApply_data();
    void rejectedAtApply();
    void stepRange_data();
    void stepRange();
    void oldLayoutRefused_data();
    void oldLayoutRefused();
};

// The small wheel's maximum is 999 until the large wheel changes, then the
// large wheel less 1; its rule pulls a value at or above the large wheel
// down, so only values above the maximum are turned away.
void TestLoadRefusals::smallWheelRange_data()
{
    QTest::addColumn<QList<int>>("moves"); // the panel's large wheel before the load
    QTest::addColumn<QByteArray>("large");
    QTest::addColumn<QByteArray>("small");
    QTest::addColumn<bool>("fits");
    const QList<int> startUp;
    QTest::newRow("2,5 at start-up") << startUp << QByteArray("2") << QByteArray("5") << true;
    QTest::newRow("3,5 at start-up") << startUp << QByteArray("3") << QByteArray("5") << false;
    QTest::newRow("3,2 at start-up") << startUp << QByteArray("3") << QByteArray("2") << true;
    QTest::newRow("2,5 once the large wheel has moved")
        << QList<int>{3, 2} << QByteArray("2") << QByteArray("5") << false;
    QTest::newRow("unchanged large wheel keeps the maximum")
        << QList<int>{50} << QByteArray("50") << QByteArray("49") << true;
    QTest::newRow("unchanged large wheel, small above it")
        << QList<int>{50} << QByteArray("50") << QByteArray("50") << false;
    QTest::newRow("small wheel 0") << startUp << QByteArray("10") << QByteArray("0") << false;
}

void TestLoadRefusals::smallWheelRange()
{
    QFETCH(QList<int>, moves);
    QFETCH(QByteArray, large);
    QFETCH(QByteArray, small);
    QFETCH(bool, fits);

    // A 2.5 file loads and stops at the small wheel when Load applies it;
    // the run on a copy finds the same step and leaves the panel alone.
    const QByteArray v25 = layout25().file({{1, large}, {2, small}});
    PanelModel panel = panelAfter(moves);
    const DesignParameters before = panel.design();
    const auto rejected = panel.firstRefusedStep(read(v25));
    QCOMPARE(!rejected, fits);
    if (rejected)
        QCOMPARE(rejected->step.step, 2);
    QVERIFY(panel.design() == before);
    Host host;
    QCOMPARE(OnDisk(v25).load(panel, host), fits ? LoadOutcome::Loaded : LoadOutcome::Stopped);
    QCOMPARE(panel.field(Field::LargeWheel).number, large.toInt());

    // An old file is refused up front by the same rule.
    PanelModel old = panelAfter(moves);
    Host oldHost;
    QCOMPARE(OnDisk(layout19().file({{1, large}, {2, small}})).load(old, oldHost),
             fits ? LoadOutcome::Loaded : LoadOutcome::Damaged);
}

void TestLoadRefusals::rejectedAtApply_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("control");
    QTest::newRow("circle radius below 20") << 18 << QByteArray("19") << 17 << "circleradius";
    QTest::newRow("check box state 3") << 14 << QByteArray("3") << 8 << "warp";
    QTest::newRow("division above 2000") << 30 << QByteArray("2001") << 4 << "division";
    QTest::newRow("X Pos below -3200") << 32 << QByteArray("-3210") << 12 << "xpos";
    QTest::newRow("colour above 16777215") << 24 << QByteArray("16777216") << 20 << "colours4";
    QTest::newRow("background below 0") << 29 << QByteArray("-1") << 22 << "backcolour";
}

// A 2.5 file with a value its control cannot take still reads; Load stops
// at that control, after everything before it has been applied.
void TestLoadRefusals::rejectedAtApply()
{
    QFETCH(int, number);
    QFETCH(QByteArray, value);
    QFETCH(int, step);
    QFETCH(QString, control);
    const LoadedDesign design = read(layout25().file({{number, value}}));
    const auto rejected = PanelModel().firstRefusedStep(design);
    QVERIFY(rejected);
    QCOMPARE(rejected->step.step, step);
    QCOMPARE(target(rejected->step), control);
    QCOMPARE(rejected->step.valueNumber, number);

    // The panel itself stops at the same step.
    struct : LoadCanvas {
        void clearWithUndo() override {}
        void offerBackground(ColourValue) override {}
    } canvas;
    PanelModel panel;
    const auto stopped = panel.applyLoaded(design, canvas);
    QVERIFY(stopped);
    QCOMPARE(target(stopped->step), control);
}

void TestLoadRefusals::stepRange_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("fits");
    const int slider = int(ApplyAction::SetSlider);
    QTest::newRow("circle radius 20") << slider << "circleradius" << 20 << true;
    QTest::newRow("circle radius 1001") << slider << "circleradius" << 1001 << false;
    QTest::newRow("division 0") << slider << "division" << 0 << false;
    QTest::newRow("Y Pos -3200") << slider << "ypos" << -3200 << true;
    QTest::newRow("Y Pos 3210") << slider << "ypos" << 3210 << false;
    QTest::newRow("rotate step 250") << slider << "rotatestep" << 250 << true;
    QTest::newRow("small wheel at its maximum") << slider << "smallwheel" << 999 << true;
    QTest::newRow("small wheel above its maximum") << slider << "smallwheel" << 1000 << false;
    const int box = int(ApplyAction::SetCheckBox);
    QTest::newRow("check box 2") << box << "mirror" << 2 << true;
    QTest::newRow("check box -1") << box << "mirror" << -1 << false;
    const int swatch = int(ApplyAction::SetSwatchColour);
    QTest::newRow("swatch white") << swatch << "colours1" << 16777215 << true;
    QTest::newRow("swatch -1") << swatch << "colours1" << -1 << false;
    QTest::newRow("clear canvas") << int(ApplyAction::ClearCanvas) << "backcolour" << -5 << true;
}

// What a control takes on the panel at start-up.
void TestLoadRefusals::stepRange()
{
    QFETCH(int, action);
    QFETCH(QString, control);
    QFETCH(int, value);
    QFETCH(bool, fits);
    ApplyStep s;
    s.action = ApplyAction(action);
    const QString name = control.startsWith("colours") ? QString("colours") : control;
    s.field = findDesignField(name.toStdString())->id;
    s.index = control.startsWith("colours") ? control.mid(7).toInt() - 1 : 0;
    s.value = value;
    const auto range = PanelModel().stepRange(s);
    QCOMPARE(!range || (value >= range->first && value <= range->second), fits);
    // A grayed box (state 2) shows its tick and is applied as ticked.
    if (s.action == ApplyAction::SetCheckBox && fits)
        QVERIFY(checkBoxTicked(value));
}

// Old layouts: a value a control would turn away, found in apply order on
// the panel as it is at start-up, refuses the file before anything changes.
void TestLoadRefusals::oldLayoutRefused_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("problem");
    const Layout v20p = layout20Percent();
    const Layout v20 = layout20Plus();
    const Layout v19 = layout19();
    QTest::newRow("1.9 circle radius below range")
        << v19.file({{18, "10"}})
        << "Value 18 (circle radius) is 10, outside its range 20 to 1000.";
    QTest::newRow("1.9 large wheel above range")
        << v19.file({{1, "1001"}})
        << "Value 1 (large wheel size) is 1001, outside its range 2 to 1000.";
    QTest::newRow("1.9 colour not a ColourValue")
        << v19.file({{23, "-1"}}) << "Value 23 (colour 4) is -1, outside its range 0 to 16777215.";
    QTest::newRow("2.0 check box state 3")
        << v20.file({{11, "3"}}) << "Value 11 (Automatic Height) is 3, outside its range 0 to 2.";
    QTest::newRow("2.0 rotate step above range")
        << v20p.file({{5, "251"}}) << "Value 5 (rotate step) is 251, outside its range 0 to 250.";
    QTest::newRow("2.0 fifth colour above range")
        << v20.file({{25, "16777216"}})
        << "Value 25 (colour 5) is 16777216, outside its range 0 to 16777215.";
    // The large wheel changes to 3, so the small wheel's maximum is then 2.
    QTest::newRow("2.0 starting 3,5")
        << v20.file({{1, "3"}, {2, "5"}})
        << "Value 2 (small wheel size) is 5, outside its range 1 to 2.";
    // The check boxes (apply step 8) come before the circle radius (step 17).
    QTest::newRow("1.9 first rejection in apply order")
        << v19.file({{18, "10"}, {16, "5"}}) << "Value 16 (Curve) is 5, outside its range 0 to 2.";
}

void TestLoadRefusals::oldLayoutRefused()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, problem);
    // The reader takes the file: its values are well formed.
    QVERIFY(readParameters(view(file)).ok());

    PanelModel panel;
    const DesignParameters before = panel.design();
    Host host;
    const OnDisk disk(file);
    QCOMPARE(disk.load(panel, host), LoadOutcome::Damaged);
    QCOMPARE(int(host.messages.size()), 1);
    QCOMPARE(host.messages[0].title, QStringLiteral("Damaged .rsx file"));
    QCOMPARE(host.messages[0].prompt,
             QDir::toNativeSeparators(disk.path()) + " cannot be loaded.\r" + problem);
    QCOMPARE(host.messages[0].icon, MsgIcon::Critical);
    // Nothing changed: no control, no canvas, no snapshot put back.
    QVERIFY(panel.design() == before);
    QCOMPARE(host.calls, QStringList{"snapshot"});
}

RSX_TEST_MAIN(TestLoadRefusals)
#include "tst_loadrefusals.moc"
