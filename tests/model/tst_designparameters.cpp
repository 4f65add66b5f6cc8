#include "DesignParameters.h"
#include "TestMain.h"

#include <QTest>

using namespace rsx;

class TestDesignParameters : public QObject {
    Q_OBJECT
private slots:
    void startupValues();
    void textForms_data();
    void textForms();
    void fieldTable();
    void colourValue();
};

void TestDesignParameters::startupValues()
{
    const DesignParameters p;
    QCOMPARE(p.largewheel, 2);
    QCOMPARE(p.smallwheel, 1);
    QCOMPARE(p.circleradius, 20);
    QCOMPARE(p.backcolour, 16777215);
    QCOMPARE(p.colours[0], 65280);
    QCOMPARE(p.colours[4], 16711935);
    QCOMPARE(p.designtype, std::string("HYPOCYCLOID"));
    QCOMPARE(p.colourcount, std::string("ONE COLOUR"));
    QCOMPARE(p.colourmode, std::string("within"));
    QVERIFY(!p.colourmodeenabled);
    // Every slider starts inside its range.
    for (const FieldInfo &f : designFields()) {
        if (f.kind != FieldKind::Slider)
            continue;
        QVERIFY2(p.*f.intMember >= f.minimum && p.*f.intMember <= f.maximum, f.name);
    }
}

void TestDesignParameters::textForms_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("count");
    QTest::newRow("LINES") << "LINES" << int(DrawingMode::Lines) << int(DesignType::Other) << 0;
    QTest::newRow("lines lower case")
        << "lines" << int(DrawingMode::Other) << int(DesignType::Other) << 0;
    QTest::newRow("CIRCLES") << "CIRCLES" << int(DrawingMode::Circles) << int(DesignType::Other)
                             << 0;
    QTest::newRow("HYPO/EPICYCLOID")
        << "HYPO/EPICYCLOID" << int(DrawingMode::Other) << int(DesignType::HypoEpicycloid) << 0;
    QTest::newRow("Epicycloid mixed case")
        << "Epicycloid" << int(DrawingMode::Other) << int(DesignType::Other) << 0;
    QTest::newRow("FIVE COLOURS") << "FIVE COLOURS" << int(DrawingMode::Other)
                                  << int(DesignType::Other) << 5;
    QTest::newRow("FIVE COLOURS trailing blank")
        << "FIVE COLOURS " << int(DrawingMode::Other) << int(DesignType::Other) << 0;
}

void TestDesignParameters::textForms()
{
    QFETCH(QString, text);
    QFETCH(int, mode);
    QFETCH(int, type);
    QFETCH(int, count);
    const std::string s = text.toStdString();
    QCOMPARE(int(drawingModeOf(s)), mode);
    QCOMPARE(int(designTypeOf(s)), type);
    QCOMPARE(colourCountOf(s), count);
}

void TestDesignParameters::fieldTable()
{
    const FieldInfo *xpos = findDesignField("xpos");
    QVERIFY(xpos);
    QCOMPARE(xpos->minimum, -3200);
    QCOMPARE(xpos->maximum, 3200);
    QCOMPARE(xpos->filePosition, 32);
    const FieldInfo *widthstep = findDesignField("widthstep");
    QVERIFY(widthstep);
    QVERIFY(!widthstep->stored());
    QVERIFY(!findDesignField("nosuchfield"));

    DesignParameters a, b;
    QVERIFY(a == b);
    b.colours[3] = 1;
    QVERIFY(a != b);
}

void TestDesignParameters::colourValue()
{
    QCOMPARE(makeColour(255, 0, 0), 255);
    QCOMPARE(makeColour(0, 255, 0), 65280);
    QCOMPARE(makeColour(0, 0, 255), 16711680);
    QCOMPARE(colourGreen(65280), 255);
    QCOMPARE(colourBlue(16711935), 255);
    QVERIFY(!isColourValue(16777216));
    QVERIFY(!isColourValue(-1));
}

RSX_TEST_MAIN(TestDesignParameters)
#include "tst_designparameters.moc"
