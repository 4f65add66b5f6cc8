// The renderer's command line, parsed in process: what each mistake is
// called, and what a good line asks for.

#include "RenderOptions.h"
#include "TestMain.h"

using namespace rsx;
using namespace rsx::render;

// Calls parseCommandLine and the output-name helpers directly in the test process, so each check
// reads the parsed record or the error text without starting the renderer.
class TestRenderOptions : public QObject {
    Q_OBJECT
private slots:
    void errors_data();
    void errors();
    void goodLine();
    void helpWins();
    void outputNames_data();
    void outputNames();
    void helpListsEveryField();
};

// Each row is a command line and the start of the error it must produce. The messages name the
// option at fault and, for bad values, the allowed range.
void TestRenderOptions::errors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");
    QTest::newRow("unknown option") << QStringList{"--colour", "1"} << "unknown option --colour";
    // --set comes last, with nothing after it.
    QTest::newRow("option without its value")
        << QStringList{"-o", "x.png", "--set"} << "--set needs a value";
    QTest::newRow("output given twice")
        << QStringList{"-o", "a.png", "-o", "b.png"} << "-o is given twice";
    // An empty string counts as a missing file name.
    QTest::newRow("empty file name")
        << QStringList{"--rsx-out", ""} << "--rsx-out needs a file name";
    // Two designs each need files of their own.
    QTest::newRow("two designs")
        << QStringList{"a.rsx", "b.rsx", "-o", "x.png"}
        << "-o x.png: several designs need %n (the design's name) or %i (its number)";
    QTest::newRow("image of an unknown kind")
        << QStringList{"-o", "x.jpg"}
        << "-o x.jpg: the image name must end in .bmp, .png, .svg, .pdf, .hpgl, .gcode or .thr";
    // 17 is one above the largest allowed scale.
    QTest::newRow("scale beyond 16")
        << QStringList{"-o", "x.png", "--scale", "17"} << "--scale 17: the scale is 1 to 16";
    // A repeated option is refused even when the value is the same.
    QTest::newRow("scale given twice")
        << QStringList{"-o", "x.png", "--scale", "2", "--scale", "2"} << "--scale is given twice";
    QTest::newRow("scale for a bitmap") << QStringList{"-o", "x.bmp", "--scale", "2"}
                                        << "--scale applies to a PNG image (-o NAME.png) only";
    // The plotter files take the options of their paths, and only they do.
    QTest::newRow("paper for G-code") << QStringList{"-o", "x.gcode", "--paper", "a4"}
                                      << "--paper applies to a PDF image (-o NAME.pdf) only";
    QTest::newRow("transparent HP-GL") << QStringList{"-o", "x.plt", "--transparent"}
                                       << "--transparent applies to a PNG, SVG or PDF image only";
    // Plotter-only options are refused for images that are not plotter files. The plot-seed row
    // shows they are also refused when no -o is given at all.
    QTest::newRow("plot order for a PNG")
        << QStringList{"-o", "x.png", "--plot-order", "none"}
        << "--plot-order applies to a plotter file (-o NAME.hpgl, .gcode or .thr) only";
    QTest::newRow("plot seed without an image")
        << QStringList{"--plot-seed", "3"}
        << "--plot-seed applies to a plotter file (-o NAME.hpgl, .gcode or .thr) only";
    QTest::newRow("plot figures of an SVG")
        << QStringList{"-o", "x.svg", "--plot-figures"}
        << "--plot-figures applies to a plotter file (-o NAME.hpgl, .gcode or .thr) only";
    QTest::newRow("unknown plot order") << QStringList{"-o", "x.thr", "--plot-order", "best"}
                                        << "--plot-order best: the order is none or sorted";
    QTest::newRow("unknown plot start")
        << QStringList{"-o", "x.hpgl", "--plot-start", "far"}
        << "--plot-start far: the start is drawn, nearest or random";
    // 10.5 lies just above the 10 mm bound; the next row's -1 lies below 0.
    QTest::newRow("simplify beyond 10 mm")
        << QStringList{"-o", "x.gcode", "--plot-simplify", "10.5"}
        << "--plot-simplify 10.5: the tolerance is 0 to 10 mm";
    QTest::newRow("negative simplify") << QStringList{"-o", "x.gcode", "--plot-simplify", "-1"}
                                       << "--plot-simplify -1: the tolerance is 0 to 10 mm";
    // A number written in exponent form is refused with the range message.
    QTest::newRow("seed not a number") << QStringList{"-o", "x.thr", "--plot-seed", "1e3"}
                                       << "--plot-seed 1e3: the seed is 0 to 999999999";
    QTest::newRow("plot start given twice")
        << QStringList{"-o", "x.thr", "--plot-start", "drawn", "--plot-start", "random"}
        << "--plot-start is given twice";
    // The SVG for plotters, and each writer's own options, only where they belong.
    QTest::newRow("plot order of an SVG without plot-ready")
        << QStringList{"-o", "x.svg", "--plot-order", "none"}
        << "--plot-order applies to a plotter file (-o NAME.hpgl, .gcode or .thr) only, or to "
           "an SVG image with --plot-ready";
    QTest::newRow("pen pause for HP-GL")
        << QStringList{"-o", "x.hpgl", "--pen-pause"}
        << "--pen-pause applies to an SVG image (-o NAME.svg) only";
    QTest::newRow("HP-GL paper for G-code")
        << QStringList{"-o", "x.gcode", "--hpgl-paper", "a3"}
        << "--hpgl-paper applies to an HP-GL file (-o NAME.hpgl or .plt) only";
    QTest::newRow("G-code origin for a sand table")
        << QStringList{"-o", "x.thr", "--gcode-origin", "centre"}
        << "--gcode-origin applies to a G-code file (-o NAME.gcode) only";
    QTest::newRow("sand table end for an SVG") << QStringList{"-o", "x.svg", "--thr-end", "rim"}
                                               << "--thr-end applies to a sand table path";
    QTest::newRow("unknown plotter") << QStringList{"-o", "x.plt", "--hpgl-device", "7470a"}
                                     << "--hpgl-device 7470a: the plotter is 7475a, 7550a or dxy";
    // Each option is valid on its own; only the pair is refused. The message comes from the HP-GL
    // options' own check, after the prefix "the HP-GL options: ".
    QTest::newRow("paper the plotter has not")
        << QStringList{"-o", "x.hpgl", "--hpgl-device", "dxy", "--hpgl-paper", "letter"}
        << "the HP-GL options: The Roland DXY takes no Letter paper.";
    QTest::newRow("misspelt placeholder")
        << QStringList{"-o", "x.gcode", "--gcode-between", "M0 ; pen {colur}"}
        << "the G-code options: Unknown placeholder {colur}";
    // Only the up height is given. The check compares it with the down height, which this line
    // leaves at its default.
    QTest::newRow("pen up below pen down")
        << QStringList{"-o", "x.gcode", "--gcode-up-z", "-1"}
        << "the G-code options: The pen's up height must be above its down height";
    QTest::newRow("travel feed not a number")
        << QStringList{"-o", "x.gcode", "--gcode-travel-feed", "fast"}
        << "--gcode-travel-feed fast: the feed is 0 (the machine's own) to 100000 mm/min";
    // 1 lies outside 0.1 to 0.999, so the rim itself is excluded.
    QTest::newRow("rho at the rim") << QStringList{"-o", "x.thr", "--thr-max-rho", "1"}
                                    << "--thr-max-rho 1: the largest rho is 0.1 to 0.999";
    QTest::newRow("pen pause given twice")
        << QStringList{"-o", "x.svg", "--pen-pause", "--pen-pause"} << "--pen-pause is given twice";
    // Fields are looked up by name, so an unknown name is reported in quotes.
    QTest::newRow("unknown field")
        << QStringList{"--set", "colour=1"} << "--set colour=1: there is no field \"colour\"";
}

// A bad line yields neither options nor help, only an error. startsWith lets the full message
// continue past the expected start.
void TestRenderOptions::errors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    const ParsedCommandLine parsed = parseCommandLine(arguments);
    QVERIFY(!parsed.options);
    QVERIFY(!parsed.help);
    QVERIFY2(parsed.error.startsWith(error), qPrintable(parsed.error));
}

void TestRenderOptions::goodLine()
{
    // A single line with a design, two assignments, a PNG at scale 4, a trace to "-" and a
    // parameter file out.
    const ParsedCommandLine parsed = parseCommandLine(
        {"design.rsx", "--set", "largewheel=100", "--set", "colourcount=TWO COLOURS", "-o",
         "out.png", "--scale", "4", "--trace", "-", "--rsx-out", "out.rsx"});
    QVERIFY2(parsed.options, qPrintable(parsed.error));
    const RenderOptions &o = *parsed.options;
    QCOMPARE(o.design, QStringLiteral("design.rsx"));
    // Assignments keep their command-line order. A numeric field fills number and a text field
    // fills text, here compared with the two-colours text constant.
    QCOMPARE(o.assignments.size(), std::size_t(2));
    QCOMPARE(o.assignments[0].field->id, Field::LargeWheel);
    QCOMPARE(o.assignments[0].number, 100);
    QCOMPARE(o.assignments[1].field->id, Field::ColourCount);
    QCOMPARE(o.assignments[1].text, std::string(text::kTwoColours));
    QCOMPARE(o.image, QStringLiteral("out.png"));
    QCOMPARE(o.picture.format, ImageFormat::Png);
    QCOMPARE(o.picture.scale, 4);
    QCOMPARE(o.trace, QStringLiteral("-"));
    QCOMPARE(o.rsxOut, QStringLiteral("out.rsx"));
    QVERIFY(o.draws());
    // The plotter files' paths, by default as the writers take them.
    QVERIFY(o.picture.plotSort);
    QCOMPARE(o.picture.plotStart, rsx::PlotStart::Nearest);
    QCOMPARE(o.picture.plotSimplifyMm, 0.0);
    QCOMPARE(o.picture.plotSeed, 1u);

    // This line changes every plot default checked above.
    const ParsedCommandLine plot =
        parseCommandLine({"-o", "x.thr", "--plot-order", "none", "--plot-start", "random",
                          "--plot-simplify", "0.25", "--plot-seed", "42"});
    QVERIFY2(plot.options, qPrintable(plot.error));
    QCOMPARE(plot.options->picture.format, ImageFormat::ThetaRho);
    QVERIFY(!plot.options->picture.plotSort);
    QCOMPARE(plot.options->picture.plotStart, rsx::PlotStart::Random);
    QCOMPARE(plot.options->picture.plotSimplifyMm, 0.25);
    QCOMPARE(plot.options->picture.plotSeed, 42u);

    // The SVG for plotters and the writers' own options reach the record.
    const ParsedCommandLine svg = parseCommandLine(
        {"-o", "x.svg", "--plot-ready", "--plot-start", "drawn", "--pen-pause", "--travel-layer"});
    QVERIFY2(svg.options, qPrintable(svg.error));
    // --plot-ready, --pen-pause and --travel-layer set their flags, and layers stays off without
    // --layers.
    QVERIFY(svg.options->picture.svgPlotReady && svg.options->picture.svgPenPause &&
            svg.options->picture.svgTravelLayer && !svg.options->picture.layers);
    QCOMPARE(svg.options->picture.plotStart, rsx::PlotStart::AsDrawn);
    // .plt is taken as HP-GL, as in the error rows above.
    const ParsedCommandLine hpgl =
        parseCommandLine({"-o", "x.plt", "--hpgl-device", "7550a", "--hpgl-paper", "a3",
                          "--hpgl-orientation", "portrait"});
    QVERIFY2(hpgl.options, qPrintable(hpgl.error));
    QCOMPARE(hpgl.options->picture.hpgl.profile, rsx::HpglProfile::Hp7550A);
    QCOMPARE(hpgl.options->picture.hpgl.paper, rsx::PlotPaper::A3);
    QCOMPARE(hpgl.options->picture.hpgl.orientation, rsx::PlotOrientation::Portrait);
    const ParsedCommandLine gcode = parseCommandLine({"-o",
                                                      "x.gcode",
                                                      "--gcode-origin",
                                                      "centre",
                                                      "--gcode-pen",
                                                      "commands",
                                                      "--gcode-pen-up",
                                                      "M3 S0",
                                                      "--gcode-pen-down",
                                                      "M3 S1000",
                                                      "--gcode-up-z",
                                                      "2.5",
                                                      "--gcode-down-z",
                                                      "-0.5",
                                                      "--gcode-feed",
                                                      "800",
                                                      "--gcode-travel-feed",
                                                      "0",
                                                      "--gcode-before",
                                                      "; {width} x {height}",
                                                      "--gcode-between",
                                                      "M0 ; pen {pen} {colour}",
                                                      "--gcode-after",
                                                      "M2"});
    QVERIFY2(gcode.options, qPrintable(gcode.error));
    // Every G-code option on the line must reach the gcode record with its value unchanged;
    // numbers are read as doubles.
    const rsx::GcodeOptions &g = gcode.options->picture.gcode;
    QCOMPARE(g.origin, rsx::GcodeOrigin::Centre);
    QCOMPARE(g.pen, rsx::GcodePen::Commands);
    QCOMPARE(g.penUpCommands, QStringLiteral("M3 S0"));
    QCOMPARE(g.penDownCommands, QStringLiteral("M3 S1000"));
    QCOMPARE(g.penUpZ, 2.5);
    QCOMPARE(g.penDownZ, -0.5);
    QCOMPARE(g.drawFeed, 800.0);
    QCOMPARE(g.travelFeed, 0.0);
    QCOMPARE(g.between, QStringLiteral("M0 ; pen {pen} {colour}"));
    QCOMPARE(g.after, QStringLiteral("M2"));
    // --thr-start and --thr-end take rim or centre independently.
    const ParsedCommandLine thr = parseCommandLine(
        {"-o", "x.thr", "--thr-max-rho", "0.9", "--thr-start", "rim", "--thr-end", "centre"});
    QVERIFY2(thr.options, qPrintable(thr.error));
    QCOMPARE(thr.options->picture.thetaRho.maxRho, 0.9);
    QCOMPARE(thr.options->picture.thetaRho.start, rsx::ThetaRhoEnd::Rim);
    QCOMPARE(thr.options->picture.thetaRho.end, rsx::ThetaRhoEnd::Centre);
}

// --help anywhere is answered, whatever else the line holds.
void TestRenderOptions::helpWins()
{
    // The line holds an unknown option and an image of an unknown kind, each of which is an error
    // on its own. --help comes last and still wins, with no error text.
    const ParsedCommandLine parsed = parseCommandLine({"--colour", "-o", "x.jpg", "--help"});
    QVERIFY(parsed.help);
    QVERIFY(parsed.error.isEmpty());
}

// The placeholders of an output name: only %n, %i and %% are replaced.
void TestRenderOptions::outputNames_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("design");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("varies");
    // Columns: the pattern, the design path, the design's index, the number of designs, the
    // expected name, and whether the pattern changes from one design to another.
    QTest::newRow("no placeholder") << "out/x.png"
                                    << "a/b.rsx" << 1 << 1 << "out/x.png" << false;
    // %n takes the file name without its folder and without its last ending, so a.b/c.d.rsx gives
    // c.d.
    QTest::newRow("name without folder and ending")
        << "out/%n.png"
        << "a.b/c.d.rsx" << 1 << 1 << "out/c.d.png" << true;
    // With an empty design path, %n gives "design".
    QTest::newRow("no file") << "%n.svg"
                             << "" << 1 << 1 << "design.svg" << true;
    // %i is padded with zeros to the digits of the count: 100 has three digits, so 7 gives 007,
    // and %n of x.png gives x.
    QTest::newRow("number padded to the last") << "%i-%n.png"
                                               << "x.png" << 7 << 100 << "007-x.png" << true;
    QTest::newRow("number of one") << "f%i.png"
                                   << "x.rsx" << 1 << 1 << "f1.png" << true;
    // %% gives a single %, and the n after it stays a plain letter, so no design name is inserted
    // and the name does not vary.
    QTest::newRow("percent signs") << "50%%n%.png"
                                   << "x.rsx" << 2 << 3 << "50%n%.png" << false;
    // Unknown letters, an upper-case N and a trailing % are all left as they are.
    QTest::newRow("other letters stay") << "%x%N%"
                                        << "x.rsx" << 1 << 2 << "%x%N%" << false;
}

void TestRenderOptions::outputNames()
{
    QFETCH(QString, pattern);
    QFETCH(QString, design);
    QFETCH(int, index);
    QFETCH(int, count);
    QFETCH(QString, name);
    QFETCH(bool, varies);
    // expandOutputName builds the name. variesByDesign decides from the pattern alone whether
    // names differ between designs, which is true only where %n or %i is replaced.
    QCOMPARE(expandOutputName(pattern, design, index, count), name);
    QCOMPARE(variesByDesign(pattern), varies);
}

// The field list of --help comes from the field table.
void TestRenderOptions::helpListsEveryField()
{
    // Every field in designFields must appear by name in the usage text, so a field added to the
    // table also shows up in --help.
    const QString help = usageText();
    for (const FieldInfo &f : designFields())
        QVERIFY2(help.contains(QLatin1String(f.name)), f.name);
}

RSX_TEST_MAIN(TestRenderOptions)
#include "tst_renderoptions.moc"
