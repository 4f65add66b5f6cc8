// rosetrix-render with several designs in one run: each output is the one
// a run of that design alone writes, a bad design is reported by name while
// the others are drawn, and names that would clash are refused before
// anything is written.

#include "RenderProcess.h"
#include "TestMain.h"

#include <QTemporaryDir>

using rsxtest::readAll;
using rsxtest::runRender;
using rsxtest::writeAll;

namespace {

QString example(const char *name)
{
    return QStringLiteral(ROSETRIX_EXAMPLES "/%1.rsx").arg(QLatin1String(name));
}

// A design of the older layout: no design type and no colour mode, so a run
// that kept the design type of the design before it would draw it wrongly.
const QByteArray kOldDesign("150,40,0,0,0,0,0\r\n0,0,0,0,0,0,0,0,0\r\n"
                            "\"DOTS\",20,\"ONE COLOUR\",65280\r\n"
                            "255,16711680,65535,16711935,0,#FALSE#\r\n");

// The files in a folder, for "nothing was written".
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden);
}

// A folder with IN/ (the designs) and OUT/ (where the runs write).
struct Folder {
    QTemporaryDir dir;
    QString in(const QString &name) const { return dir.filePath(QStringLiteral("IN/") + name); }
    QString out(const QString &name) const { return dir.filePath(QStringLiteral("OUT/") + name); }
    bool make() const
    {
        const QDir root(dir.path());
        return dir.isValid() && root.mkpath(QStringLiteral("IN")) &&
               root.mkpath(QStringLiteral("OUT"));
    }
};

} // namespace

class TestRenderDesigns : public QObject {
    Q_OBJECT
private slots:
    void sameAsOneDesign_data();
    void sameAsOneDesign();
    void badDesignReported_data();
    void badDesignReported();
    void refusedBeforeWriting_data();
    void refusedBeforeWriting();
};

// Every output of the run of several designs has the bytes of the run of
// that design alone. The designs follow one another so that anything left
// over would show: an epicycloid before a file that names no design type, a
// red background (from a picture) before a white one.
void TestRenderDesigns::sameAsOneDesign_data()
{
    QTest::addColumn<QStringList>("outputs"); // each with %n, and its option before it
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("list"); // the designs as a list on standard input

    QTest::newRow("PNG") << QStringList{"-o", "%n.png"} << QStringList() << false;
    QTest::newRow("SVG from a list on standard input")
        << QStringList{"-o", "%n.svg"} << QStringList() << true;
    QTest::newRow("larger PNG, parameter file and trace")
        << QStringList{"-o", "%n.png", "--rsx-out", "%n.rsx", "--trace", "%n.trace"}
        << QStringList{"--scale", "2"} << false;
    QTest::newRow("SVG in layers, with a setting on top")
        << QStringList{"-o", "%n.svg"} << QStringList{"--layers", "--set", "thickness=3"} << true;
}

void TestRenderDesigns::sameAsOneDesign()
{
    QFETCH(QStringList, outputs);
    QFETCH(QStringList, options);
    QFETCH(bool, list);

    Folder folder;
    QVERIFY(folder.make());
    // A picture that carries its design: a red background, three colours.
    const QString picture = folder.in(QStringLiteral("red-circles.png"));
    const rsxtest::RenderResult drawn =
        runRender({example("circle-starfish"), "--set", "backcolour=255", "--set",
                   "colourcount=THREE COLOURS", "-o", picture});
    QVERIFY2(drawn.status == 0, drawn.err.constData());
    const QString old = folder.in(QStringLiteral("old-dots.rsx"));
    QVERIFY(writeAll(old, kOldDesign));
    const QStringList designs{example("epicycloid-trefoil"), old, picture,
                              example("five-point-star"), example("bent-bell")};

    QStringList arguments = options;
    for (qsizetype o = 0; o < outputs.size(); o += 2)
        arguments << outputs[o] << folder.out(outputs[o + 1]);
    QByteArray input;
    if (list) {
        for (const QString &design : designs)
            input += design.toLocal8Bit() + '\n';
        arguments.prepend(QStringLiteral("-"));
    } else {
        arguments = designs + arguments;
    }
    const rsxtest::RenderResult all = runRender(arguments, {}, {}, input);
    QVERIFY2(all.status == 0, all.err.constData());
    QCOMPARE(all.out, QByteArray());

    for (const QString &design : designs) {
        const QString name = QFileInfo(design).completeBaseName();
        // Alone, as runs of one design have always been written: no
        // placeholder.
        const auto aloneName = [&](qsizetype o) {
            return folder.dir.filePath(
                QString(outputs[o + 1]).replace(QLatin1String("%n"), QLatin1String("alone")));
        };
        QStringList alone{design};
        alone << options;
        for (qsizetype o = 0; o < outputs.size(); o += 2)
            alone << outputs[o] << aloneName(o);
        const rsxtest::RenderResult one = runRender(alone);
        QVERIFY2(one.status == 0, one.err.constData());
        for (qsizetype o = 0; o < outputs.size(); o += 2) {
            const QByteArray expected = readAll(aloneName(o));
            QVERIFY(!expected.isEmpty());
            const QString written = QString(outputs[o + 1]).replace(QLatin1String("%n"), name);
            QVERIFY2(readAll(folder.out(written)) == expected, qPrintable(written));
        }
    }
}

// A bad design among good ones: named on standard error with the reason,
// its outputs not written, the others written; the status and the last line
// say how many failed. A list of one design ends as a run of it alone.
void TestRenderDesigns::badDesignReported_data()
{
    QTest::addColumn<QString>("bad");        // its name in IN/
    QTest::addColumn<QByteArray>("content"); // empty: no such file
    QTest::addColumn<QStringList>("order");  // "good", "other" or "bad"
    QTest::addColumn<bool>("list");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("message"); // after "rosetrix-render: IN/<bad>: "
    QTest::addColumn<QByteArray>("lastLine");
    QTest::addColumn<QStringList>("options"); // given to every design

    const QStringList middle{"good", "bad", "other"};
    QTest::newRow("missing file") << "none.rsx" << QByteArray() << middle << false << 5
                                  << QByteArray("cannot open the design: No such file or directory")
                                  << QByteArray("rosetrix-render: 1 of 3 designs failed\n")
                                  << QStringList();
    QTest::newRow("damaged design file")
        << "damaged.rsx" << QByteArray("garbage\r\n") << middle << true << 5
        << QByteArray("Damaged .rsx file") << QByteArray("rosetrix-render: 1 of 3 designs failed\n")
        << QStringList();
    QTest::newRow("picture without a design")
        << "plain.svg"
        << QByteArray("<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\"/>")
        << middle << false << 5 << QByteArray("Nothing loaded\nplain.svg holds no Rosetrix design.")
        << QByteArray("rosetrix-render: 1 of 3 designs failed\n") << QStringList();
    QByteArray smallRadius = rsxtest::startUpFile();
    smallRadius.replace("\"LINES\",20,", "\"LINES\",5,");
    QTest::newRow("value Load refuses")
        << "radius.rsx" << smallRadius << middle << false << 5
        << QByteArray("Unable to load old .rsx file")
        << QByteArray("rosetrix-render: 1 of 3 designs failed\n") << QStringList();
    QTest::newRow("settings DRAW refuses")
        << "hole0.rsx" << rsxtest::startupFileWith({{2, "1,0,0,0,0,0,0,0,0"}}) << middle << true
        << 5 << QByteArray("Error ---> Hole Number = 0")
        << QByteArray("rosetrix-render: 1 of 3 designs failed\n") << QStringList();
    QTest::newRow("every design fails")
        << "damaged.rsx" << QByteArray("garbage\r\n") << QStringList{"bad", "bad"} << false << 6
        << QByteArray("Damaged .rsx file") << QByteArray("rosetrix-render: 2 of 2 designs failed\n")
        << QStringList();
    QTest::newRow("list of one damaged design")
        << "damaged.rsx" << QByteArray("garbage\r\n") << QStringList{"bad"} << true << 2
        << QByteArray("Damaged .rsx file") << QByteArray("is \"garbage\".\n") << QStringList();
    // A --set that one loaded design cannot take: a failure of that design,
    // not a usage error of the line (no synopsis).
    QTest::newRow("setting the design cannot take")
        << "small.rsx" << rsxtest::startUpFile() << middle << false << 5
        << QByteArray("--set smallwheel=2: smallwheel takes 1 to 1 while largewheel is 2")
        << QByteArray("rosetrix-render: 1 of 3 designs failed\n")
        << QStringList{"--set", "smallwheel=2"};
}

void TestRenderDesigns::badDesignReported()
{
    QFETCH(QString, bad);
    QFETCH(QByteArray, content);
    QFETCH(QStringList, order);
    QFETCH(bool, list);
    QFETCH(int, status);
    QFETCH(QByteArray, message);
    QFETCH(QByteArray, lastLine);
    QFETCH(QStringList, options);

    Folder folder;
    QVERIFY(folder.make());
    if (!content.isEmpty())
        QVERIFY(writeAll(folder.in(bad), content));
    QVERIFY(QFile::copy(example("five-point-star"), folder.in(QStringLiteral("good.rsx"))));
    QVERIFY(QFile::copy(example("bent-bell"), folder.in(QStringLiteral("other.rsx"))));
    QStringList designs;
    for (const QString &entry : order)
        designs << QStringLiteral("IN/") + (entry == QLatin1String("bad") ? bad : entry + ".rsx");
    // The same bad design twice has two numbers, so two names of its own.
    const QStringList outputs = options + QStringList{"-o", "OUT/%i-%n.png"};
    const rsxtest::RenderResult result =
        list ? runRender(QStringList{"-"} + outputs, {}, folder.dir.path(),
                         designs.join(QLatin1Char('\n')).toLocal8Bit() + '\n')
             : runRender(designs + outputs, {}, folder.dir.path());

    QCOMPARE(result.status, status);
    QCOMPARE(result.out, QByteArray());
    const QByteArray named = "rosetrix-render: IN/" + bad.toLocal8Bit() + ": ";
    QVERIFY2(result.err.contains(named + message), result.err.constData());
    QVERIFY2(result.err.endsWith(lastLine), result.err.constData());
    if (order.size() > 1)
        QVERIFY2(!result.err.contains("Usage:"), result.err.constData());
    QStringList written;
    for (qsizetype k = 0; k < designs.size(); ++k)
        if (order[k] != QLatin1String("bad"))
            written << QStringLiteral("%1-%2.png").arg(k + 1).arg(order[k]);
    QCOMPARE(filesIn(folder.dir.filePath(QStringLiteral("OUT"))), written);
}

// Names that cannot give each design files of its own, and lists that name
// nothing: status 1, the reason, and nothing written.
void TestRenderDesigns::refusedBeforeWriting_data()
{
    QTest::addColumn<QStringList>("arguments"); // in the folder; IN/a.rsx and IN/b.rsx exist
    QTest::addColumn<QByteArray>("input");      // standard input
    QTest::addColumn<QByteArray>("message");

    const QStringList two{"IN/a.rsx", "IN/b.rsx"};
    QTest::newRow("one name for several designs")
        << two + QStringList{"-o", "OUT/x.png"} << QByteArray()
        << QByteArray("-o OUT/x.png: several designs need %n (the design's name) or %i");
    QTest::newRow("no such placeholder") << two + QStringList{"-o", "OUT/%x.png"} << QByteArray()
                                         << QByteArray("-o OUT/%x.png: several designs need %n");
    QTest::newRow("a doubled percent sign is a percent sign")
        << two + QStringList{"-o", "OUT/%%n.png"} << QByteArray()
        << QByteArray("-o OUT/%%n.png: several designs need %n");
    QTest::newRow("trace of one name")
        << two + QStringList{"-o", "OUT/%n.png", "--trace", "OUT/trace.txt"} << QByteArray()
        << QByteArray("--trace OUT/trace.txt: several designs need");
    QTest::newRow("a list to one name")
        << QStringList{"-", "--rsx-out", "OUT/x.rsx"} << QByteArray("IN/a.rsx\n")
        << QByteArray("--rsx-out OUT/x.rsx: several designs need");
    QTest::newRow("several designs to standard output")
        << two + QStringList{"-o", "-", "--format", "png"} << QByteArray()
        << QByteArray("-o -: several designs cannot all be written to standard output");
    QTest::newRow("two designs of one name")
        << QStringList{"IN/a.rsx", "IN/b.rsx", "IN/sub/a.rsx", "-o", "OUT/%n.svg"} << QByteArray()
        << QByteArray("-o OUT/%n.svg: IN/a.rsx and IN/sub/a.rsx would both be written to "
                      "OUT/a.svg");
    QTest::newRow("two designs of one name in a list")
        << QStringList{"IN/b.rsx", "-", "-o", "OUT/%n.png"} << QByteArray("IN/b.rsx\n")
        << QByteArray("-o OUT/%n.png: IN/b.rsx and IN/b.rsx would both be written to OUT/b.png");
    QTest::newRow("a design written over before it is drawn")
        << QStringList{"IN/a.rsx", "OUT/a.png", "-o", "OUT/%n.png"} << QByteArray()
        << QByteArray("-o OUT/%n.png: IN/a.rsx would be written to OUT/a.png, a design drawn "
                      "after it");
    QTest::newRow("empty list") << QStringList{"-", "-o", "OUT/%n.png"} << QByteArray("\n \n")
                                << QByteArray("the list on standard input names no design");
    QTest::newRow("two lists") << QStringList{"-", "IN/a.rsx", "-", "-o", "OUT/%n.png"}
                               << QByteArray("IN/b.rsx\n")
                               << QByteArray("\"-\" (a list on standard input) is given twice");
}

void TestRenderDesigns::refusedBeforeWriting()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, message);

    Folder folder;
    QVERIFY(folder.make());
    QVERIFY(QDir(folder.dir.path()).mkpath(QStringLiteral("IN/sub")));
    QVERIFY(QFile::copy(example("five-point-star"), folder.in(QStringLiteral("a.rsx"))));
    QVERIFY(QFile::copy(example("bent-bell"), folder.in(QStringLiteral("b.rsx"))));
    QVERIFY(QFile::copy(example("half-curves"), folder.in(QStringLiteral("sub/a.rsx"))));

    const rsxtest::RenderResult result = runRender(arguments, {}, folder.dir.path(), input);
    QCOMPARE(result.status, 1);
    QVERIFY2(result.err.startsWith("rosetrix-render: " + message), result.err.constData());
    QVERIFY2(result.err.contains("Usage: rosetrix-render"), result.err.constData());
    QCOMPARE(result.out, QByteArray());
    QCOMPARE(filesIn(folder.dir.filePath(QStringLiteral("OUT"))), QStringList());
}

RSX_TEST_MAIN(TestRenderDesigns)
#include "tst_renderdesigns.moc"
