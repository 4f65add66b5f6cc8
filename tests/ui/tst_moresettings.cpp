// View > More Settings: the piece, the toy kit's sizes and the colour along
// the curve reach the document from the real window; the kit picture
// follows the main window's sliders; RANDOM and Reset ALL act on the piece;
// the CHANGE page's options follow it; every control is reached by Tab and
// named for a screen reader.

#include "KitPicture.h"
#include "MoreSettingsWindow.h"
#include "PanelControls.h"
#include "PieceCheck.h"
#include "RandomSource.h"
#include "Settings.h"
#include "TestMain.h"
#include "ToyKit.h"
#include "WindowFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using rsx::DesignExtras;
using rsx::Field;
using rsx::MoreSettingsWindow;
using rsx::PieceForm;
using rsx::PieceSettings;
using rsxtest::WindowFixture;
using Setting = MoreSettingsWindow::PieceSetting;

// Registers the types so QTest data columns and QFETCH can hold them.
Q_DECLARE_METATYPE(Setting)
Q_DECLARE_METATYPE(PieceSettings)

namespace {

// The window as a person opens it: by its shortcut on the main window.
MoreSettingsWindow *open(WindowFixture &w)
{
    // The window is activated and awaited because the Ctrl+M key click is delivered through the
    // main window. The function returns nullptr if activation fails, if no settings window exists
    // after the shortcut, or if that window is never exposed.
    w.form.activateWindow();
    if (!QTest::qWaitForWindowActive(&w.form))
        return nullptr;
    QTest::keyClick(&w.form, Qt::Key_M, Qt::ControlModifier);
    MoreSettingsWindow *window = w.form.moreSettings();
    if (window && !QTest::qWaitForWindowExposed(window))
        return nullptr;
    return window;
}

// The form list chosen as a person chooses it.
void chooseForm(MoreSettingsWindow &window, PieceForm form)
{
    // The form's enum value is used as its row, so the combo box lists forms in enum order.
    // setCurrentIndex does not emit activated, so the signal is emitted by hand to run the same
    // handler as a user's pick.
    const int row = static_cast<int>(form);
    window.formBox()->setCurrentIndex(row);
    emit window.formBox()->activated(row);
}

// Always the same number, so RANDOM's choices are known.
class SteadyRandom : public rsx::RandomSource {
public:
    // next() always returns the value given at construction, and reseedFromClock does nothing, so
    // a reseed cannot change what RANDOM picks.
    explicit SteadyRandom(float value) : m_value(value) {}
    void reseedFromClock() override {}
    float next() override { return m_value; }

private:
    float m_value;
};

// Searches the kit's fixed pieces by exact name. qFatal ends the whole run when no piece matches,
// so a misspelt row name cannot pass silently.
const rsx::KitFixedPiece &fixedNamed(const QString &name)
{
    for (const auto &piece : rsx::kitFixedPieces())
        if (QString::fromStdString(piece.name) == name)
            return piece;
    qFatal("no kit piece named %s", qPrintable(name));
}

// Returns the index of the first kit wheel with that many teeth, or -1 when none has it; the
// caller then checks the combo box kept a valid index.
int wheelRow(int teeth)
{
    const auto &wheels = rsx::kitWheels();
    for (std::size_t i = 0; i < wheels.size(); ++i)
        if (wheels[i].teeth == teeth)
            return static_cast<int>(i);
    return -1;
}

} // namespace

class TestMoreSettings : public QObject {
    Q_OBJECT

private slots:
    // The settings are pointed at a file inside m_dir, so anything the tests store, such as the
    // RANDOM tick, lands in that temporary folder. cleanupTestCase resets the path to an empty
    // string.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        rsx::setSettingsFile(m_dir.filePath(QStringLiteral("rosetrix.conf")));
    }
    void cleanupTestCase() { rsx::setSettingsFile(QString()); }

    void opensFromViewMenu()
    {
        WindowFixture w;
        auto *action = w.form.findChild<QAction *>(QStringLiteral("moreSettingsAction"));
        QVERIFY(action);
        QVERIFY(w.ui.viewMenu->actions().contains(action));
        MoreSettingsWindow *window = open(w);
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QVERIFY(!window->isModal());
        QCOMPARE(window->windowTitle(), QStringLiteral("More Settings"));
        // The classic window keeps its size.
        const QSize size = w.form.size();
        // Pressing Ctrl+M a second time must return the same window rather than a new one, and the
        // main window must not change size.
        QTest::keyClick(&w.form, Qt::Key_M, Qt::ControlModifier);
        QCOMPARE(w.form.moreSettings(), window);
        QCOMPARE(w.form.size(), size);
    }

    // Rows without a setting only choose the form. The circle row expects a default PieceSettings,
    // so choosing circle must leave every field at its default.
    void formsAndSettingsSetTheExtras_data()
    {
        QTest::addColumn<PieceForm>("form");
        QTest::addColumn<std::optional<Setting>>("setting");
        QTest::addColumn<int>("value");
        QTest::addColumn<PieceSettings>("expected");

        const auto piece = [](PieceForm form, auto change) {
            PieceSettings p;
            p.form = form;
            change(p);
            return p;
        };
        const auto none = [](PieceSettings &) {};
        QTest::newRow("circle") << PieceForm::Circle << std::optional<Setting>() << 0
                                << PieceSettings();
        QTest::newRow("racetrack") << PieceForm::Racetrack << std::optional<Setting>() << 0
                                   << piece(PieceForm::Racetrack, none);
        QTest::newRow("racetrack's straight sides")
            << PieceForm::Racetrack << std::optional<Setting>(Setting::Straight) << 400
            << piece(PieceForm::Racetrack, [](PieceSettings &p) { p.straight = 400; });
        // A straight length of 0 is still stored on a racetrack form.
        QTest::newRow("racetrack straight to a circle")
            << PieceForm::Racetrack << std::optional<Setting>(Setting::Straight) << 0
            << piece(PieceForm::Racetrack, [](PieceSettings &p) { p.straight = 0; });
        QTest::newRow("oval's second axis")
            << PieceForm::Oval << std::optional<Setting>(Setting::Aspect) << 20
            << piece(PieceForm::Oval, [](PieceSettings &p) { p.aspect = 20; });
        QTest::newRow("polygon's sides")
            << PieceForm::Polygon << std::optional<Setting>(Setting::Sides) << 16
            << piece(PieceForm::Polygon, [](PieceSettings &p) { p.sides = 16; });
        QTest::newRow("polygon's corners")
            << PieceForm::Polygon << std::optional<Setting>(Setting::Roundness) << 0
            << piece(PieceForm::Polygon, [](PieceSettings &p) { p.roundness = 0; });
        QTest::newRow("star") << PieceForm::Polygon << std::optional<Setting>(Setting::Pull) << 100
                              << piece(PieceForm::Polygon, [](PieceSettings &p) { p.pull = 100; });
        QTest::newRow("oval turned")
            << PieceForm::Oval << std::optional<Setting>(Setting::Turn) << 359
            << piece(PieceForm::Oval, [](PieceSettings &p) { p.turn = 359; });
    }

    // By slider and by its number box: each sets the piece and shows in the
    // other; only the form's own settings can be used.
    void formsAndSettingsSetTheExtras()
    {
        QFETCH(PieceForm, form);
        QFETCH(std::optional<Setting>, setting);
        QFETCH(int, value);
        QFETCH(PieceSettings, expected);

        // Each row runs twice with a fresh window: once through the slider and once through the
        // spin box. Each time, both widgets must end at the value.
        for (const bool bySpinBox : {false, true}) {
            WindowFixture w;
            MoreSettingsWindow *window = open(w);
            QVERIFY(window);
            chooseForm(*window, form);
            if (setting) {
                if (bySpinBox)
                    window->spinBox(*setting)->setValue(value);
                else
                    window->slider(*setting)->setValue(value);
                QCOMPARE(window->slider(*setting)->value(), value);
                QCOMPARE(window->spinBox(*setting)->value(), value);
            }
            // The piece is checked in both the document's extras and the design's extras, and
            // isClassic must agree with the expected piece.
            QVERIFY(w.form.document().extras().piece == expected);
            QCOMPARE(w.form.document().extras().isClassic(), expected.isClassic());
            QCOMPARE(w.form.document().design().extras.piece, expected);
            QCOMPARE(window->formBox()->currentIndex(), static_cast<int>(form));

            // Decides which settings the chosen form uses: Straight only on racetrack, Aspect only
            // on oval, the three polygon settings only on polygon, and Turn on every form except
            // circle. The final return covers values outside the enum.
            const auto used = [form](Setting s) {
                switch (s) {
                case Setting::Straight:
                    return form == PieceForm::Racetrack;
                case Setting::Aspect:
                    return form == PieceForm::Oval;
                case Setting::Sides:
                case Setting::Roundness:
                case Setting::Pull:
                    return form == PieceForm::Polygon;
                case Setting::Turn:
                    return form != PieceForm::Circle;
                }
                return false;
            };
            // Each index is cast to Setting, so this loop assumes the enum's values run from 0 to
            // kPieceSettings - 1.
            for (int i = 0; i < MoreSettingsWindow::kPieceSettings; ++i) {
                const auto s = static_cast<Setting>(i);
                QCOMPARE(window->slider(s)->isEnabled(), used(s));
                QCOMPARE(window->spinBox(s)->isEnabled(), used(s));
            }
        }
    }

    // A change made elsewhere (Load, UNDO of a Load, another view) shows.
    void showsExtrasSetElsewhere()
    {
        WindowFixture w;
        MoreSettingsWindow *window = open(w);
        QVERIFY(window);
        DesignExtras extras;
        extras.piece.form = PieceForm::Polygon;
        extras.piece.sides = 7;
        extras.flow.by = rsx::FlowBy::Lap;
        extras.flow.repeats = 12;
        // The extras are set on the document directly, not through the window, and the window must
        // still show them. The pens box is enabled because the flow is no longer Off.
        w.form.document().setExtras(extras);
        QCOMPARE(window->formBox()->currentIndex(), static_cast<int>(PieceForm::Polygon));
        QCOMPARE(window->spinBox(Setting::Sides)->value(), 7);
        QCOMPARE(window->flowByBox()->currentIndex(), static_cast<int>(rsx::FlowBy::Lap));
        QCOMPARE(window->flowRepeatsBox()->value(), 12);
        QVERIFY(window->flowPensBox()->isEnabled());
    }

    void colourFlowSetsTheExtras()
    {
        WindowFixture w;
        MoreSettingsWindow *window = open(w);
        QVERIFY(window);
        // Off: the flow's own settings wait.
        QVERIFY(!window->flowRepeatsBox()->isEnabled());
        // Each combo box change is followed by emitting activated, because setCurrentIndex alone
        // does not emit it.
        window->flowByBox()->setCurrentIndex(static_cast<int>(rsx::FlowBy::Distance));
        emit window->flowByBox()->activated(window->flowByBox()->currentIndex());
        QVERIFY(window->flowRepeatsBox()->isEnabled());
        window->flowColoursBox()->setCurrentIndex(static_cast<int>(rsx::FlowColours::Hues));
        emit window->flowColoursBox()->activated(window->flowColoursBox()->currentIndex());
        window->flowShapeBox()->setCurrentIndex(static_cast<int>(rsx::FlowShape::ThereAndBack));
        emit window->flowShapeBox()->activated(window->flowShapeBox()->currentIndex());
        window->flowRepeatsBox()->setValue(100);
        window->flowPensBox()->setValue(64);

        rsx::ColourFlow expected;
        expected.by = rsx::FlowBy::Distance;
        expected.colours = rsx::FlowColours::Hues;
        expected.shape = rsx::FlowShape::ThereAndBack;
        expected.repeats = 100;
        expected.pens = 64;
        QVERIFY(w.form.document().extras().flow == expected);
        // Setting the flow must leave the piece classic.
        QVERIFY(w.form.document().extras().piece.isClassic());
    }

    // A main-window slider moves the wheel in the picture; the outline is
    // not built again for it.
    void pictureFollowsMainWindowSliders()
    {
        WindowFixture w;
        MoreSettingsWindow *window = open(w);
        QVERIFY(window);
        // Racetrack is chosen before the build count is read, so that count already includes this
        // piece's outline.
        chooseForm(*window, PieceForm::Racetrack);
        rsx::KitPicture *picture = window->picture();
        QVERIFY(picture->problem().isEmpty());
        const int builds = picture->outlineBuilds();
        w.ui.largeWheelSlider->setValue(150);
        w.ui.smallWheelSlider->setValue(40);
        const QImage before = picture->grab().toImage();
        const QPointF centre = picture->wheelCentre();
        const QPointF pen = picture->pen();
        // The wheel radius in the picture equals the small wheel slider's value, 40 here and 60
        // after the next step.
        QCOMPARE(picture->wheelRadius(), 40.0);

        w.ui.smallWheelSlider->setValue(60);
        QCOMPARE(picture->wheelRadius(), 60.0);
        QVERIFY(picture->wheelCentre() != centre);
        w.ui.holeSlider->setValue(30);
        QVERIFY(picture->pen() != pen);
        QVERIFY(picture->grab().toImage() != before);
        // The wheel and hole sliders moved the wheel, the pen and the image, yet the outline build
        // count is unchanged.
        QCOMPARE(picture->outlineBuilds(), builds);

        // A new piece: its outline once.
        window->slider(Setting::Straight)->setValue(300);
        // Changing the straight length makes a new piece, which costs exactly one more outline
        // build.
        QCOMPARE(picture->outlineBuilds(), builds + 1);
    }

    void toyKitSetsTheSliders_data()
    {
        // hole is the kit's numbering, from 1; holeNumber is the slider value, one lower in every
        // row. A ring gives a circle with straight 100, while the bar gives a racetrack with
        // straight 400.
        QTest::addColumn<QString>("fixed");
        QTest::addColumn<int>("wheel");
        QTest::addColumn<int>("hole");
        QTest::addColumn<int>("large");
        QTest::addColumn<int>("small");
        QTest::addColumn<int>("holeNumber");
        QTest::addColumn<PieceForm>("form");
        QTest::addColumn<int>("straight");

        QTest::newRow("ring 96, wheel 24, hole 1")
            << "Ring 96" << 24 << 1 << 96 << 24 << 0 << PieceForm::Circle << 100;
        QTest::newRow("ring 105, wheel 63, last hole")
            << "Ring 105" << 63 << 13 << 105 << 63 << 12 << PieceForm::Circle << 100;
        QTest::newRow("ring 144, wheel 84")
            << "Ring 144" << 84 << 7 << 144 << 84 << 6 << PieceForm::Circle << 100;
        QTest::newRow("ring 150, wheel 30")
            << "Ring 150" << 30 << 5 << 150 << 30 << 4 << PieceForm::Circle << 100;
        QTest::newRow("racetrack 144, wheel 52")
            << "Racetrack 144" << 52 << 3 << 144 << 52 << 2 << PieceForm::Racetrack << 100;
        QTest::newRow("bar 150, wheel 24")
            << "Bar 150" << 24 << 2 << 150 << 24 << 1 << PieceForm::Racetrack << 400;
    }

    // Chosen by teeth in the window; the classic sliders show the result,
    // set through the panel's rules.
    void toyKitSetsTheSliders()
    {
        QFETCH(QString, fixed);
        QFETCH(int, wheel);
        QFETCH(int, hole);
        QFETCH(int, large);
        QFETCH(int, small);
        QFETCH(int, holeNumber);
        QFETCH(PieceForm, form);
        QFETCH(int, straight);

        WindowFixture w;
        // The small wheel above the ring's teeth first: the rules must not
        // leave it there.
        w.ui.largeWheelSlider->setValue(900);
        w.ui.smallWheelSlider->setValue(800);
        MoreSettingsWindow *window = open(w);
        QVERIFY(window);
        // setCurrentText only selects an existing item, so a name not in the list fails the
        // comparison that follows.
        window->kitFixedBox()->setCurrentText(fixed);
        QCOMPARE(window->kitFixedBox()->currentText(), fixed);
        window->kitWheelBox()->setCurrentIndex(wheelRow(wheel));
        QVERIFY(window->kitWheelBox()->currentIndex() >= 0);
        window->kitHoleBox()->setValue(hole);
        QCOMPARE(window->kitHoleBox()->value(), hole);
        QTest::mouseClick(window->kitUseButton(), Qt::LeftButton);

        QCOMPARE(w.ui.largeWheelSlider->value(), large);
        QCOMPARE(w.ui.smallWheelSlider->value(), small);
        QCOMPARE(w.ui.holeSlider->value(), holeNumber);
        QCOMPARE(w.form.document().design().largewheel, large);
        QCOMPARE(w.form.document().design().smallwheel, small);
        QCOMPARE(w.form.document().design().holenumber, holeNumber);
        QCOMPARE(w.form.document().extras().piece.form, form);
        QCOMPARE(w.form.document().extras().piece.straight, straight);
        QVERIFY(w.dialogs.messages.empty());
        // The ratio of the teeth, exactly.
        QCOMPARE(large * wheel, small * fixedNamed(fixed).teeth);
    }

    void kitRefusesAHoleOffTheWheel()
    {
        const rsx::KitWheel &wheel = rsx::kitWheels().front();
        const rsx::KitFixedPiece &ring = rsx::kitFixedPieces().front();
        // Holes 1 through wheel.holes are accepted, while 0 and holes + 1 are refused. A wheel
        // with as many teeth as the ring is refused as well.
        QVERIFY(rsx::kitSettings(ring, wheel, wheel.holes));
        QVERIFY(!rsx::kitSettings(ring, wheel, wheel.holes + 1));
        QVERIFY(!rsx::kitSettings(ring, wheel, 0));
        rsx::KitWheel tooLarge = wheel;
        tooLarge.teeth = ring.teeth;
        QVERIFY(!rsx::kitSettings(ring, tooLarge, 1));
    }

    void resetAllGoesBackToClassic()
    {
        WindowFixture w;
        MoreSettingsWindow *window = open(w);
        QVERIFY(window);
        chooseForm(*window, PieceForm::Polygon);
        window->slider(Setting::Turn)->setValue(90);
        window->flowByBox()->setCurrentIndex(static_cast<int>(rsx::FlowBy::Curve));
        emit window->flowByBox()->activated(window->flowByBox()->currentIndex());
        QVERIFY(!w.form.document().extras().isClassic());

        // A Yes is queued for the Reset ALL confirmation. Afterwards both extras and design equal
        // their defaults, and the window shows circle with flow Off.
        w.dialogs.answer(rsx::MsgAnswer::Yes);
        w.ui.resetAllAction->trigger();
        QVERIFY(w.form.document().extras() == DesignExtras());
        QVERIFY(w.form.document().design() == rsx::DesignParameters{});
        QCOMPARE(window->formBox()->currentIndex(), static_cast<int>(PieceForm::Circle));
        QCOMPARE(window->flowByBox()->currentIndex(), static_cast<int>(rsx::FlowBy::Off));
        // Turn is disabled because the reset form is circle.
        QVERIFY(!window->slider(Setting::Turn)->isEnabled());
    }

    void randomPicksAPieceWhenTicked()
    {
        for (const bool ticked : {false, true}) {
            WindowFixture w;
            MoreSettingsWindow *window = open(w);
            QVERIFY(window);
            // The tick is read back through the static randomPicksPiece, so it is stored outside
            // this window.
            window->randomPieceBox()->setChecked(ticked);
            QCOMPARE(MoreSettingsWindow::randomPicksPiece(), ticked);
            // A middle number picks the oval (the third of four forms).
            SteadyRandom random(0.5f);
            // The form keeps a pointer to the stack object random, so it is cleared again before
            // random goes out of scope.
            w.form.setRandomSource(&random);
            // A Yes is queued for the question RANDOM raises.
            w.dialogs.answer(rsx::MsgAnswer::Yes);
            QTest::mouseClick(w.ui.randomButton, Qt::LeftButton);
            w.form.setRandomSource(nullptr);
            QCOMPARE(w.form.document().extras().piece.form,
                     ticked ? PieceForm::Oval : PieceForm::Circle);
            // One the new wheels can be drawn on.
            const rsx::DesignParameters design = w.form.document().design();
            // An empty problem text means the picked piece can be drawn with the new wheels and
            // design type.
            QVERIFY(rsx::pieceRunProblem(design.extras.piece, design.largewheel, design.smallwheel,
                                         design.designtype)
                        .empty());
            // Kept between runs: a new window shows it.
            window->close();
            QTRY_VERIFY(!w.form.moreSettings());
            window = open(w);
            QVERIFY(window);
            QCOMPARE(window->randomPieceBox()->isChecked(), ticked);
        }
        // The stored tick is reset so that later tests start with RANDOM leaving the piece alone.
        MoreSettingsWindow::setRandomPicksPiece(false);
    }

    // The CHANGE page's options without meaning on a piece are disabled with
    // the tip that says why, and come back on the circle.
    void changeOptionsFollowThePiece()
    {
        WindowFixture w;
        const Field options[] = {Field::Mirror, Field::Flip, Field::Warp, Field::Bend,
                                 Field::Curve};
        // Any field not listed, Curve included, maps to the curve box.
        const auto boxOf = [&w](Field f) -> QCheckBox * {
            switch (f) {
            case Field::Mirror:
                return w.ui.mirrorBox;
            case Field::Flip:
                return w.ui.flipBox;
            case Field::Warp:
                return w.ui.warpBox;
            case Field::Bend:
                return w.ui.bendBox;
            default:
                return w.ui.curveBox;
            }
        };
        // The four pieces are racetrack, oval, polygon and a polygon with pull 80. Each one is
        // tried on the five CHANGE options.
        std::vector<PieceSettings> pieces(4);
        pieces[0].form = PieceForm::Racetrack;
        pieces[1].form = PieceForm::Oval;
        pieces[2].form = PieceForm::Polygon;
        pieces[3].form = PieceForm::Polygon;
        pieces[3].pull = 80;
        for (const PieceSettings &piece : pieces) {
            DesignExtras extras;
            extras.piece = piece;
            w.form.document().setExtras(extras);
            for (Field f : options) {
                // An empty reason means the option applies, so the box must be enabled with no
                // tip. Otherwise the reason appears as its tooltip and inside its accessible
                // description.
                const QString tip = QString::fromStdString(rsx::alterOptionUnavailable(f, piece));
                QCOMPARE(boxOf(f)->isEnabled(), tip.isEmpty());
                QCOMPARE(boxOf(f)->toolTip(), tip);
                if (!tip.isEmpty())
                    QVERIFY(boxOf(f)->accessibleDescription().contains(tip));
            }
            // A slider's rule runs on the panel: the piece still decides.
            w.ui.largeWheelSlider->setValue(w.ui.largeWheelSlider->value() + 1);
            for (Field f : options)
                QCOMPARE(boxOf(f)->isEnabled(), rsx::alterOptionUnavailable(f, piece).empty());
        }
        // Default extras bring back the circle, with every option enabled and every tip cleared.
        w.form.document().setExtras(DesignExtras());
        for (Field f : options) {
            QVERIFY(boxOf(f)->isEnabled());
            QVERIFY(boxOf(f)->toolTip().isEmpty());
        }
    }

    void openPath_data()
    {
        QTest::addColumn<QByteArray>("svg");
        QTest::addColumn<bool>("taken");
        const auto svg = [](const char *body) {
            return QByteArray(
                       "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 100\">") +
                   body + "</svg>";
        };
        // Only the heart row is accepted, and its path id must be read as "heart". The
        // self-crossing figure eight, an SVG with no path element, and plain text are all refused.
        QTest::newRow("a heart") << svg("<path id=\"heart\" d=\"M50 90 C10 60 0 30 25 15 "
                                        "C40 5 50 20 50 25 C50 20 60 5 75 15 "
                                        "C100 30 90 60 50 90 Z\"/>")
                                 << true;
        QTest::newRow("a figure eight")
            << svg("<path d=\"M10 10 L90 90 L90 10 L10 90 Z\"/>") << false;
        QTest::newRow("no path") << svg("<circle cx=\"50\" cy=\"50\" r=\"40\"/>") << false;
        QTest::newRow("not SVG") << QByteArray("just words") << false;
    }

    // Through the button and the window's file dialog; a file that cannot
    // be used is refused with its message and leaves the design as it was.
    void openPath()
    {
        QFETCH(QByteArray, svg);
        QFETCH(bool, taken);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("piece.svg"));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(svg);
        out.close();

        WindowFixture w;
        MoreSettingsWindow *window = open(w);
        QVERIFY(window);
        chooseForm(*window, PieceForm::Oval);
        const rsx::DesignParameters before = w.form.document().design();
        // The file dialog will return this file. An Ok is queued only in rows that expect a
        // refusal message.
        w.dialogs.openResult(file);
        if (!taken)
            w.dialogs.answer(rsx::MsgAnswer::Ok);
        QTest::mouseClick(window->openPathButton(), Qt::LeftButton);
        // The button must ask for exactly one file.
        QCOMPARE(w.dialogs.openRequests.size(), std::size_t(1));
        if (taken) {
            QVERIFY(w.dialogs.messages.empty());
            const PieceSettings &piece = w.form.document().extras().piece;
            QCOMPARE(piece.form, PieceForm::Path);
            QVERIFY(!piece.path.empty());
            QCOMPARE(piece.pathId, std::string("heart"));
            QCOMPARE(window->formBox()->currentIndex(), static_cast<int>(PieceForm::Path));
            QVERIFY(window->picture()->problem().isEmpty());
        } else {
            QCOMPARE(w.dialogs.messages.size(), std::size_t(1));
            QVERIFY(w.dialogs.messages.front().prompt.contains(QStringLiteral("piece.svg")));
            // A refused file leaves the design unchanged and the form box on oval.
            QVERIFY(w.form.document().design() == before);
            QCOMPARE(window->formBox()->currentIndex(), static_cast<int>(PieceForm::Oval));
        }
    }

    // Choosing Path with no path yet asks for one; cancelled, nothing changes.
    void pathChosenWithoutOne()
    {
        WindowFixture w;
        MoreSettingsWindow *window = open(w);
        QVERIFY(window);
        // nullopt stands for a cancelled dialog. Choosing Path then asks once, and the form box
        // falls back to circle.
        w.dialogs.openResult(std::nullopt);
        chooseForm(*window, PieceForm::Path);
        QCOMPARE(w.dialogs.openRequests.size(), std::size_t(1));
        QVERIFY(w.form.document().extras().isClassic());
        QCOMPARE(window->formBox()->currentIndex(), static_cast<int>(PieceForm::Circle));
    }

    // Tab reaches every control that can be used, in the window's order, and
    // each has a name a screen reader says.
    void keyboardAndNames()
    {
        WindowFixture w;
        MoreSettingsWindow *window = open(w);
        QVERIFY(window);
        // Polygon is chosen so that its three settings are enabled, while the racetrack and oval
        // settings are disabled and so drop out of the Tab chain.
        chooseForm(*window, PieceForm::Polygon);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        std::vector<QWidget *> expected;
        for (QWidget *control : window->tabOrder()) {
            // Every control in tabOrder must have an accessible name, whether enabled or not. The
            // failure message shows the control's object name.
            QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
            if (control->isEnabled() && control->isVisible())
                expected.push_back(control);
        }
        // At least sixteen controls are required, so a short or empty tab order cannot pass.
        QVERIFY(expected.size() > 15);
        // Focus starts on the first expected control, then Tab is pressed once for each remaining
        // control. The focused widget is recorded after each press.
        expected.front()->setFocus(Qt::TabFocusReason);
        std::vector<QWidget *> reached{QApplication::focusWidget()};
        for (std::size_t i = 1; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached.push_back(QApplication::focusWidget());
        }
        QCOMPARE(reached, expected);
        QVERIFY(!window->picture()->accessibleName().isEmpty());

        // Alt and a letter reach one control each.
        QStringList captions;
        // Only labels with a buddy count, since their mnemonic moves focus to that buddy; every
        // button's text counts as well.
        for (const QLabel *label : window->findChildren<QLabel *>())
            if (label->buddy())
                captions << label->text();
        for (const QAbstractButton *button : window->findChildren<QAbstractButton *>())
            captions << button->text();
        QMap<QKeySequence, QString> taken;
        for (const QString &caption : captions) {
            // An empty key means the caption has no mnemonic marker and is skipped. A repeated key
            // fails the test and names both captions.
            const QKeySequence key = QKeySequence::mnemonic(caption);
            if (key.isEmpty())
                continue;
            QVERIFY2(!taken.contains(key),
                     qPrintable(caption + QStringLiteral(" and ") + taken.value(key)));
            taken.insert(key, caption);
        }
    }

private:
    // The folder lives as long as the test object, so the settings file stays valid from
    // initTestCase to cleanupTestCase.
    QTemporaryDir m_dir;
};

RSX_TEST_MAIN(TestMoreSettings)
#include "tst_moresettings.moc"
