// What rosetrix-render says and returns when it cannot do what it was asked.

#include "RenderProcess.h"
#include "TestMain.h"

#include <QTemporaryDir>

using rsxtest::runRender;

class TestRenderStatus : public QObject {
    Q_OBJECT
private slots:
    void failures_data();
    void failures();
    void help();
    void oldFileNoticeGoesOn();
};

// Each row's arguments may name IN/ (files the row brings) and OUT/ (where
// it asks for output); on failure nothing may appear in OUT/.
void TestRenderStatus::failures_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input"); // written as IN/design.rsx when not empty
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArrayList>("messages"); // each must be on standard error

    const QByteArray none;
    QTest::newRow("unknown field")
        << QStringList{"--set", "colour=1", "-o", "OUT/x.png"} << none << 1
        << QByteArrayList{"there is no field \"colour\"", "Usage: rosetrix-render"};
    QTest::newRow("slider above its range")
        << QStringList{"--set", "holenumber=361", "-o", "OUT/x.png"} << none << 1
        << QByteArrayList{"holenumber=361", "holenumber takes 0 to 360"};
    QTest::newRow("malformed number")
        << QStringList{"--set", "largewheel=1e3", "-o", "OUT/x.png"} << none << 1
        << QByteArrayList{"largewheel=1e3", "a whole number is needed"};
    QTest::newRow("flag other than 0 and 1") << QStringList{"--set", "mirror=2", "-o", "OUT/x.png"}
                                             << none << 1 << QByteArrayList{"mirror=2", "0 or 1"};
    QTest::newRow("text in the wrong case")
        << QStringList{"--set", "drawingmode=lines", "-o", "OUT/x.png"} << none << 1
        << QByteArrayList{"drawingmode=lines", "\"LINES\""};
    QTest::newRow("four colours for five swatches")
        << QStringList{"--set", "colours=1,2,3,4", "-o", "OUT/x.png"} << none << 1
        << QByteArrayList{"colours=1,2,3,4", "five colours"};
    QTest::newRow("colour beyond 24 bits")
        << QStringList{"--set", "backcolour=16777216", "-o", "OUT/x.png"} << none << 1
        << QByteArrayList{"backcolour=16777216"};
    // The small wheel stays below the large one, set first or not.
    QTest::newRow("small wheel not below the large wheel")
        << QStringList{"--set", "smallwheel=37", "--set", "largewheel=100", "-o", "OUT/x.png"}
        << none << 1 << QByteArrayList{"smallwheel=37", "smallwheel takes 1 to 1"};
    QTest::newRow("small wheel equal to the large wheel")
        << QStringList{"--set", "largewheel=100", "--set", "smallwheel=100", "-o", "OUT/x.png"}
        << none << 1 << QByteArrayList{"smallwheel takes 1 to 99"};
    QTest::newRow("animation without --animate")
        << QStringList{"-o", "OUT/x.gif"} << none << 1
        << QByteArrayList{"OUT/x.gif", "needs --animate"};
    QTest::newRow("--animate to a still image")
        << QStringList{"--animate", "-o", "OUT/x.png"} << none << 1
        << QByteArrayList{"--animate needs -o NAME.gif or NAME.webp"};
    QTest::newRow("delay too short")
        << QStringList{"--animate", "-o", "OUT/x.gif", "--delay", "10"} << none << 1
        << QByteArrayList{"--delay 10", "20 to 60000"};
    QTest::newRow("delay without --animate")
        << QStringList{"-o", "OUT/x.png", "--delay", "100"} << none << 1
        << QByteArrayList{"apply to --animate only"};
    QTest::newRow("paper for an animation")
        << QStringList{"--animate", "-o", "OUT/x.webp", "--paper", "a4"} << none << 1
        << QByteArrayList{"do not apply to an animation"};
    QTest::newRow("image of an unknown kind")
        << QStringList{"-o", "OUT/x.jpg"} << none << 1 << QByteArrayList{"OUT/x.jpg", ".png"};
    QTest::newRow("scale beyond 16") << QStringList{"-o", "OUT/x.png", "--scale", "17"} << none << 1
                                     << QByteArrayList{"--scale 17", "1 to 16"};
    QTest::newRow("width beyond 16384") << QStringList{"-o", "OUT/x.png", "--width", "16385"}
                                        << none << 1 << QByteArrayList{"--width 16385"};
    QTest::newRow("width and scale")
        << QStringList{"-o", "OUT/x.png", "--width", "800", "--scale", "2"} << none << 1
        << QByteArrayList{"--width and --scale"};
    QTest::newRow("layers for a PNG")
        << QStringList{"-o", "OUT/x.png", "--layers"} << none << 1 << QByteArrayList{"--layers"};
    QTest::newRow("transparent bitmap") << QStringList{"-o", "OUT/x.bmp", "--transparent"} << none
                                        << 1 << QByteArrayList{"--transparent"};
    QTest::newRow("unknown paper") << QStringList{"-o", "OUT/x.pdf", "--paper", "a3"} << none << 1
                                   << QByteArrayList{"--paper a3", "a4 or letter"};
    QTest::newRow("paper for an SVG") << QStringList{"-o", "OUT/x.svg", "--paper", "a4"} << none
                                      << 1 << QByteArrayList{"--paper"};
    QTest::newRow("standard output without a format")
        << QStringList{"-o", "-"} << none << 1 << QByteArrayList{"--format"};
    QTest::newRow("format with a file name") << QStringList{"-o", "OUT/x.png", "--format", "svg"}
                                             << none << 1 << QByteArrayList{"--format"};
    QTest::newRow("unknown format")
        << QStringList{"-o", "-", "--format", "jpg"} << none << 1 << QByteArrayList{"--format jpg"};
    QTest::newRow("two outputs to standard output")
        << QStringList{"-o", "-", "--format", "png", "--rsx-out", "-"} << none << 1
        << QByteArrayList{"standard output", "\"-\""};
    QTest::newRow("scale for a bitmap")
        << QStringList{"-o", "OUT/x.bmp", "--scale", "2"} << none << 1 << QByteArrayList{"--scale"};
    QTest::newRow("unknown option")
        << QStringList{"--colour", "1"} << none << 1 << QByteArrayList{"unknown option --colour"};
    QTest::newRow("option without its value") << QStringList{"-o", "OUT/x.png", "--set"} << none
                                              << 1 << QByteArrayList{"--set needs a value"};

    // Named with the reason, not as the window's dialog would put it.
    QTest::newRow("missing design file")
        << QStringList{"IN/none.rsx", "-o", "OUT/x.png"} << none << 2
        << QByteArrayList{"cannot open the design", "none.rsx: No such file or directory"};
    QTest::newRow("design file that is a folder")
        << QStringList{"IN", "-o", "OUT/x.png"} << none << 2
        << QByteArrayList{"cannot open the design", "IN: it is a folder"};
    QTest::newRow("damaged design file")
        << QStringList{"IN/design.rsx", "-o", "OUT/x.png", "--rsx-out", "OUT/x.rsx"}
        << QByteArray("garbage\r\n") << 2 << QByteArrayList{"Damaged .rsx file", "garbage"};
    // A circle radius below 20 is turned away by its slider during the load.
    QByteArray smallRadius = rsxtest::startUpFile();
    smallRadius.replace("\"LINES\",20,", "\"LINES\",5,");
    QTest::newRow("value its control cannot take")
        << QStringList{"IN/design.rsx", "-o", "OUT/x.png"} << smallRadius << 2
        << QByteArrayList{"Unable to load old .rsx file\nPlease try to load another."};

    QTest::newRow("automatic hole with hole 0")
        << QStringList{"--set", "autohole=1", "-o", "OUT/x.png", "--trace", "OUT/x.trace"} << none
        << 3
        << QByteArrayList{"Error ---> Hole Number = 0",
                          "Please increase Hole Number to allow this function to work."};
    QTest::newRow("automatic rotate with rotation 0")
        << QStringList{"--set", "autorotate=1", "--trace", "OUT/x.trace"} << none << 3
        << QByteArrayList{"Error ---> Rotate Number = 0",
                          "Please increase Degrees to allow this function to work."};

    QTest::newRow("image into a missing folder") << QStringList{"-o", "OUT/none/x.png"} << none << 4
                                                 << QByteArrayList{"Cannot write", "x.png"};
    QTest::newRow("parameter file into a missing folder")
        << QStringList{"--rsx-out", "OUT/none/x.rsx"} << none << 4
        << QByteArrayList{"Cannot write", "x.rsx"};
}

void TestRenderStatus::failures()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(int, status);
    QFETCH(QByteArrayList, messages);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QDir root(dir.path());
    QVERIFY(root.mkpath(QStringLiteral("IN")) && root.mkpath(QStringLiteral("OUT")));
    if (!input.isEmpty())
        QVERIFY(rsxtest::writeAll(root.filePath(QStringLiteral("IN/design.rsx")), input));

    const rsxtest::RenderResult result = runRender(arguments, {}, dir.path());
    QCOMPARE(result.status, status);
    for (const QByteArray &message : messages)
        QVERIFY2(result.err.contains(message), result.err.constData());
    QCOMPARE(result.out, QByteArray());
    QCOMPARE(QDir(root.filePath(QStringLiteral("OUT")))
                 .entryList(QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
}

void TestRenderStatus::help()
{
    const rsxtest::RenderResult result = runRender({"--help"});
    QCOMPARE(result.status, 0);
    QCOMPARE(result.err, QByteArray());
    QVERIFY(result.out.startsWith("Usage: rosetrix-render [DESIGN.rsx]"));
    // Every field --set knows is listed.
    for (const char *field : {"largewheel", "colourmodeenabled", "colours", "backcolour",
                              "drawstyle", "HYPO/EPICYCLOID"})
        QVERIFY2(result.out.contains(field), field);
}

// A file of an older layout is announced on standard error, one line for
// each line of the window's message, and the load goes on.
void TestRenderStatus::oldFileNoticeGoesOn()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString design = dir.filePath(QStringLiteral("old.rsx"));
    QVERIFY(rsxtest::writeAll(design, "150,40,0,0,0,0,0\r\n0,0,0,0,0,0,0,0,0\r\n"
                                      "\"DOTS\",20,\"ONE COLOUR\",65280\r\n"
                                      "255,16711680,65535,16711935,0,#FALSE#\r\n"));
    const QString saved = dir.filePath(QStringLiteral("new.rsx"));
    const rsxtest::RenderResult result = runRender({design, "--rsx-out", saved});
    QCOMPARE(result.status, 0);
    QVERIFY2(result.err.contains("Old rsx file loaded\n"
                                 "This rsx file was saved\n"
                                 "using Version 1.9 of\n"
                                 "Rosetrix\xc2\xa9\n"
                                 "Saving again will convert it to this version\n"),
             result.err.constData());
    QVERIFY(rsxtest::readAll(saved).startsWith("150,40,0,0,0,0,0\r\n"
                                               "0,0,0,0,0,0,0,0,0\r\n"
                                               "\"DOTS\",20,\"ONE COLOUR\",\"HYPOCYCLOID\"\r\n"));
}

RSX_TEST_MAIN(TestRenderStatus)
#include "tst_renderstatus.moc"
