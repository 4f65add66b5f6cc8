// The window under faults: commands fired in quick succession between the
// curves of long series, and damaged parameter files loaded one after the
// other. Nothing may crash, and after every step the panel must still hold
// together.

#include "ButtonLook.h"
#include "Form1.h"
#include "RandomSource.h"
#include "RunProbe.h"
#include "ScriptedDialogs.h"
#include "TestMain.h"
#include "ValueLabels.h"

#include "ui_Form1.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <iterator>
#include <random>
#include <vector>

using rsx::MsgAnswer;

namespace {

// Answers Yes (or OK) to every question and gives every open dialog the same
// file, recording the questions as its base does.
class AnswersYes : public rsxtest::ScriptedDialogs {
public:
    QString openPath;

    MsgAnswer message(const rsx::MessageRequest &request) override
    {
        messages.push_back(request);
        return request.buttons == rsx::MsgButtons::YesNo ? MsgAnswer::Yes : MsgAnswer::Ok;
    }
    std::optional<QString> openFileName(const rsx::FileRequest &request) override
    {
        openRequests.push_back(request);
        return openPath;
    }
};

// RANDOM without the clock: the same numbers in every run of the test.
class FixedRandom : public rsx::RandomSource {
public:
    explicit FixedRandom(std::uint64_t seedValue) { seed(seedValue); }
    void reseedFromClock() override {}
};

// The real window, shown and active, with the two stand-ins in place.
struct FaultWindow {
    AnswersYes dialogs;
    FixedRandom random{20240611};
    rsx::Form1 form;
    Ui::Form1 &ui = form.testUi();

    FaultWindow()
    {
        form.setDialogs(&dialogs);
        form.setRandomSource(&random);
        form.show();
        form.activateWindow();
        if (!QTest::qWaitForWindowActive(&form))
            QTest::qFail("the main window did not become active", __FILE__, __LINE__);
    }
    FaultWindow(const FaultWindow &) = delete;
    FaultWindow &operator=(const FaultWindow &) = delete;

    // Automatic Hole over 360 holes with R = 100, r = 37: 361 curves. The
    // other Automatic boxes are cleared, since a loaded file may have ticked
    // them.
    void setLongSeries()
    {
        for (QCheckBox *box : {ui.autoWidthBox, ui.autoRotateBox, ui.autoHeightBox,
                               ui.autoSmallWheelBox, ui.autoXPosBox, ui.autoYPosBox})
            box->setChecked(false);
        ui.largeWheelSlider->setValue(100);
        ui.smallWheelSlider->setValue(37);
        ui.holeSlider->setValue(360);
        ui.autoHoleBox->setChecked(true);
    }
};

using BetweenCurves = rsxtest::RunProbe;

// What must hold of the panel whatever happened to it; empty when all holds.
QString panelProblems(const FaultWindow &w)
{
    const Ui::Form1 &ui = w.ui;
    QStringList problems;
    for (const auto &[slider, label] : rsxtest::valueLabels(w.ui))
        if (label->text() != QString::number(slider->value()))
            problems << QStringLiteral("%1 shows \"%2\" for %3 at %4")
                            .arg(label->objectName(), label->text(), slider->objectName())
                            .arg(slider->value());

    // The small wheel's maximum is 999 until the large wheel first changes.
    const int large = ui.largeWheelSlider->value();
    const int small = ui.smallWheelSlider->value();
    if (small >= large)
        problems << QStringLiteral("small wheel %1 with large wheel %2").arg(small).arg(large);
    for (const QScrollBar *position : {ui.xPosSlider, ui.yPosSlider})
        if (position->value() % 10 != 0)
            problems << QStringLiteral("%1 at %2, not a multiple of 10")
                            .arg(position->objectName())
                            .arg(position->value());

    // The swatches shown are always the first ones; a known colour count
    // shows exactly that many, any other caption leaves them as they were.
    const QString counts[] = {rsx::text::kOneColour, rsx::text::kTwoColours,
                              rsx::text::kThreeColours, rsx::text::kFourColours,
                              rsx::text::kFiveColours};
    const auto swatches = w.form.testSwatches();
    int shown = 0;
    while (shown < 5 && !swatches[shown]->isHidden())
        ++shown;
    const bool prefix = std::none_of(swatches.begin() + shown, swatches.end(),
                                     [](const QPushButton *s) { return !s->isHidden(); });
    const auto known =
        std::find(std::begin(counts), std::end(counts), ui.colourCountButton->text());
    if (!prefix || shown == 0 ||
        (known != std::end(counts) && shown != int(known - std::begin(counts)) + 1))
        problems << QStringLiteral("%1 swatches shown under \"%2\"")
                        .arg(prefix ? QString::number(shown) : QStringLiteral("scattered"))
                        .arg(ui.colourCountButton->text());
    return problems.join(QStringLiteral("; "));
}

// The window as a run leaves it; empty when all holds.
QString idleProblems(const FaultWindow &w)
{
    QStringList problems;
    if (w.form.document().isDrawing())
        problems << QStringLiteral("still drawing");
    if (w.ui.stopButton->isEnabled() || w.ui.settingsTabs->isHidden())
        problems << QStringLiteral("the stop button still in place of the tab pages");
    if (w.ui.stopAction->isEnabled())
        problems << QStringLiteral("the Stop menu still enabled");
    if (!w.ui.drawButton->isEnabled() || !w.ui.clearButton->isEnabled())
        problems << QStringLiteral("DRAW or CLEAR disabled");
    if (w.form.document().stopRequested())
        problems << QStringLiteral("the stop flag still set");
    return problems.join(QStringLiteral("; "));
}

// Every named control's value, caption, colour and state, to see whether a
// refused file changed anything.
QString panelState(const rsx::Form1 &form)
{
    QStringList state;
    for (const QWidget *widget : form.findChildren<QWidget *>()) {
        const QString name = widget->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        QString entry = name + QLatin1Char(widget->isEnabled() ? '+' : '-') +
                        QLatin1Char(widget->isHidden() ? 'h' : 's');
        if (const auto *slider = qobject_cast<const QScrollBar *>(widget))
            entry += QStringLiteral(" %1/%2").arg(slider->value()).arg(slider->maximum());
        else if (const auto *label = qobject_cast<const QLabel *>(widget))
            entry += QLatin1Char(' ') + label->text();
        else if (const auto *button = qobject_cast<const QAbstractButton *>(widget)) {
            const auto *push = qobject_cast<const QPushButton *>(widget);
            entry += QStringLiteral(" %1 %2 %3")
                         .arg(button->text())
                         .arg(button->isChecked())
                         .arg(push ? rsx::buttonColour(push) : rsx::ColourValue{0});
        }
        state << entry;
    }
    state.sort();
    state << QString::fromStdString(form.document().drawingMode());
    return state.join(QLatin1Char('\n'));
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Valid files of the three layouts with settings away from the start-up ones.
const QByteArray kLayout25 = "500,123,45,90,15,30,20\r\n"
                             "1,1,0,1,1,0,1,0,1\r\n"
                             "\"CIRCLES\",200,\"THREE COLOURS\",\"EPICYCLOID\"\r\n"
                             "255,65280,16711680\r\n"
                             "65535,16711935,#TRUE#\r\n"
                             "\"each\",1\r\n"
                             "12632256,7,3\r\n"
                             "-1200,2400\r\n"
                             "1,1\r\n"
                             "30,40\r\n";
const QByteArray kLayout20 = "300,100,10,0,0,0,0\r\n"
                             "0,0,1,0,0,0,0,0,0\r\n"
                             "\"DOTS\",20,\"FOUR COLOURS\",\"HYPO/EPICYCLOID\"\r\n"
                             "255,65280,16711680\r\n"
                             "65535,16711935,%\r\n"
                             "0,#TRUE#,1\r\n"
                             "5,5\r\n";
const QByteArray kLayout19 = "250,60,20,10,0,5,5\r\n"
                             "0,0,0,0,1,0,0,0,0\r\n"
                             "\"LINES\",20,\"TWO COLOURS\",255\r\n"
                             "65280,16711680,65535,16711935\r\n"
                             "0,#FALSE#\r\n";
// The long series with a grey background: loading it during a run asks
// about the background and clears the canvas.
const QByteArray kSeriesGrey = "100,37,360,0,0,0,0\r\n"
                               "1,0,0,0,0,0,0,0,0\r\n"
                               "\"LINES\",20,\"ONE COLOUR\",\"HYPOCYCLOID\"\r\n"
                               "65280,255,16711680\r\n"
                               "65535,16711935,#TRUE#\r\n"
                               "\"within\",0\r\n"
                               "12632256,1,1\r\n"
                               "0,0\r\n"
                               "0,0\r\n"
                               "0,0\r\n";

// One random change of a parameter file: a value replaced by a telling one
// or a random number, a value dropped or doubled, the file cut short, bytes
// changed or added, or the line ends changed. Most changes keep the layout,
// so that most files get past the reader and onto the panel.
void mutateOnce(QByteArray &bytes, std::mt19937 &rng)
{
    // Values that sit on a limit, cross it, change the value's kind or the
    // layout's markers, or cannot be read at all; '|' between them.
    static const QList<QByteArray> telling =
        QByteArray(
            "0|-1|1|2|999|1000|1001|32767|32768|-32769|65536|2147483648|16777215|16777216|-3200|"
            "3205|#TRUE#|#FALSE#|\"\"|\"%\"|%|+|\"CYCLOID\"|\"LINES\"|\"DOTS\"|\"each\"|abc|\"open|"
            "1e3|0x10| 7||\"FIVE COLOURS\"|\"x,y\"|-0|99999999999999999999")
            .split('|');
    const auto pick = [&rng](qsizetype n) { return qsizetype(rng() % std::max<qsizetype>(n, 1)); };

    // The values: runs of bytes between commas and line ends.
    std::vector<std::pair<qsizetype, qsizetype>> values;
    for (qsizetype i = 0; i < bytes.size();) {
        qsizetype end = i;
        while (end < bytes.size() && bytes[end] != ',' && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        values.emplace_back(i, end - i);
        i = end + 1;
    }
    const auto [at, length] = values.empty() ? std::pair<qsizetype, qsizetype>(0, 0)
                                             : values[std::size_t(pick(qsizetype(values.size())))];

    // Weights: numbers in and around the controls' ranges come most often.
    const int kind = int(rng() % 20);
    if (kind < 6)
        bytes.replace(at, length, QByteArray::number(int(rng() % 1200) - 100));
    else if (kind < 10)
        bytes.replace(at, length, telling[pick(telling.size())]);
    else if (kind < 11)
        bytes.replace(at, length, QByteArray::number(int(rng() % 80001) - 40000));
    else if (kind < 13)
        bytes.remove(at, std::min(length + 1, bytes.size() - at));
    else if (kind < 14)
        bytes.insert(at, bytes.mid(at, length) + ',');
    else if (kind < 16)
        bytes.truncate(pick(bytes.size() + 1));
    else if (kind < 18 && !bytes.isEmpty())
        bytes[pick(bytes.size())] = char(rng() % 256);
    else if (kind < 19)
        bytes.insert(pick(bytes.size() + 1), QByteArray(1 + int(rng() % 4), char(rng() % 256)));
    else
        bytes.replace("\r\n", rng() % 2 ? "\n" : ",");
}

} // namespace

class TestFaultRun : public QObject {
    Q_OBJECT
private slots:
    void commandsBetweenCurves();
    void damagedFiles();
};

// Stop, Clear, Undo, Load, RANDOM and a second DRAW fired through their own
// buttons and menu entries between the curves of long series, several at a
// time; the panel holds together after each, and every run ends as a run
// must.
void TestFaultRun::commandsBetweenCurves()
{
    FaultWindow w;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString series = dir.filePath(QStringLiteral("series.rsx"));
    const QString other = dir.filePath(QStringLiteral("other.rsx"));
    QVERIFY(writeFile(series, kSeriesGrey));
    QVERIFY(writeFile(other, kLayout25));

    enum Command { Stop, StopMenu, Clear, Undo, Load, Random, Draw };
    const char *names[] = {"Stop", "stopd", "Clear", "Undo", "Load", "RANDOM", "DRAW"};
    std::mt19937 rng(7);
    QString failure;
    const auto fire = [&](Command command) {
        switch (command) {
        case Stop:
            w.ui.stopButton->click();
            break;
        case StopMenu:
            w.ui.stopAction->trigger();
            break;
        case Clear:
            w.ui.clearAction->trigger();
            break;
        case Undo:
            w.ui.undoAction->trigger();
            break;
        case Load:
            w.dialogs.openPath = rng() % 2 ? series : other;
            w.ui.loadAction->trigger();
            break;
        case Random:
            w.ui.randomButton->click();
            break;
        case Draw:
            w.ui.drawButton->click();
            break;
        }
    };

    // Rounds stopped after a few curves, and a last one that is not stopped:
    // it ends by itself, with something fired between every two curves.
    const int rounds = 8;
    for (int round = 0; round < rounds; ++round) {
        const bool last = round == rounds - 1;
        const int stopAt = last ? -1 : 1 + int(rng() % 25);
        w.setLongSeries();
        BetweenCurves probe(w.form, [&](int moment) {
            std::vector<Command> burst;
            if (moment == stopAt) {
                // Stop and everything else at once, in an order of its own.
                burst = {Stop, StopMenu, Clear, Undo, Load, Random, Draw};
                std::shuffle(burst.begin() + 1, burst.end(), rng);
            } else {
                for (int n = 1 + int(rng() % 3); n > 0; --n)
                    burst.push_back(Command(Clear + rng() % (Random - Clear + 1)));
            }
            for (Command command : burst) {
                fire(command);
                const QString problems = panelProblems(w);
                if (failure.isEmpty() && !problems.isEmpty())
                    failure = QStringLiteral("round %1, curve %2, after %3: %4")
                                  .arg(round)
                                  .arg(moment)
                                  .arg(QLatin1String(names[command]), problems);
            }
        });
        w.ui.drawButton->click();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        const QString idle = idleProblems(w) + panelProblems(w);
        QVERIFY2(idle.isEmpty(), qPrintable(QStringLiteral("after round %1: ").arg(round) + idle));
    }
}

// Mutations of valid files of all three layouts, each loaded through the
// Load command and, when taken, drawn for one curve: the panel holds
// together after each, and a file refused as damaged changes nothing.
void TestFaultRun::damagedFiles()
{
    FaultWindow w;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    w.dialogs.openPath = dir.filePath(QStringLiteral("fuzzed.rsx"));
    const QByteArray bases[] = {kLayout25, kLayout20, kLayout25, kLayout19};
    std::mt19937 rng(1789);

    for (int i = 0; i < 200; ++i) {
        QByteArray bytes = bases[i % 4];
        for (int n = rng() % 4 == 0 ? 2 : 1; n > 0; --n)
            mutateOnce(bytes, rng);
        QVERIFY(writeFile(w.dialogs.openPath, bytes));
        QString shown = QString::fromLatin1(bytes.toPercentEncoding(" ,\"#%+-\r\n"));
        shown.replace(QLatin1String("\r\n"), QLatin1String("\\r\\n\n"));
        const QString context = QStringLiteral("file %1:\n%2\n").arg(i).arg(shown);

        const QString before = panelState(w.form);
        const std::size_t asked = w.dialogs.messages.size();
        w.ui.loadAction->trigger();
        const QString problems = panelProblems(w);
        QVERIFY2(problems.isEmpty(), qPrintable(context + problems));

        const bool refused = std::any_of(
            w.dialogs.messages.begin() + std::ptrdiff_t(asked), w.dialogs.messages.end(),
            [](const rsx::MessageRequest &m) { return m.title == "Damaged .rsx file"; });
        if (refused) {
            QVERIFY2(panelState(w.form) == before,
                     qPrintable(context + "a refused file changed the panel"));
            continue;
        }

        // One curve with whatever was taken, then Stop.
        BetweenCurves probe(w.form, [&](int moment) {
            if (moment == 2)
                w.ui.stopButton->click();
        });
        w.ui.drawButton->click();
        const QString idle = idleProblems(w) + panelProblems(w);
        QVERIFY2(idle.isEmpty(), qPrintable(context + idle));
    }
}

RSX_TEST_MAIN(TestFaultRun)
#include "tst_faultrun.moc"
