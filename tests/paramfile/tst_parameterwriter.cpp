#include "ParamFileTestSupport.h"
#include "ParameterValues.h"
#include "ParameterWriter.h"
#include "TestMain.h"

#include <QTest>

using namespace rsx;
using namespace rsxtest;

class TestParameterWriter : public QObject {
    Q_OBJECT
private slots:
    void startupSettings();
    void valueForms();
    void lineTwoOrder_data();
    void lineTwoOrder();
    void unwritable_data();
    void unwritable();
};

void TestParameterWriter::startupSettings()
{
    const std::string file = formatParameters(parameterValuesOf(DesignParameters{}));
    QCOMPARE(file.size(), std::size_t(158));
    QCOMPARE(QByteArray::fromStdString(file), fixture("v25_startup.rsx"));
    QVERIFY(unwritableReason(parameterValuesOf(DesignParameters{})).empty());
}

void TestParameterWriter::valueForms()
{
    DesignParameters d;
    d.xpos = -2000;
    d.ypos = 3200;
    d.colourmodeenabled = true;
    d.colourmode = text::kEach;
    const std::string file = formatParameters(parameterValuesOf(d));
    QCOMPARE(QByteArray::fromStdString(file).split('\n').at(7), QByteArray("-2000,3200\r"));
    // Value 26 is the pair's enabled state whichever option is selected.
    QVERIFY(file.find("16711935,#TRUE#\r\n\"each\",0\r\n") != std::string::npos);
    d.colourmode = text::kWithin;
    QVERIFY(formatParameters(parameterValuesOf(d)).find("#TRUE#\r\n\"within\"") !=
            std::string::npos);

    // Ten lines, each ended by CR LF, the last one too; plain ASCII.
    const QList<QByteArray> lines = QByteArray::fromStdString(file).split('\n');
    QCOMPARE(lines.size(), 11);
    QVERIFY(lines.last().isEmpty());
    for (int i = 0; i < 10; ++i)
        QVERIFY(lines[i].endsWith('\r') && lines[i].count('\r') == 1);
    for (char c : file)
        QVERIFY(static_cast<unsigned char>(c) < 128);
    QCOMPARE(formatParameters(parameterValuesOf(d)), formatParameters(parameterValuesOf(d)));
}

void TestParameterWriter::lineTwoOrder_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QByteArray>("line");
    // Automatic hole, rotate, width, height, then Alter mirror, flip, warp, bend, curve.
    QTest::newRow("autohole") << "autohole" << QByteArray("1,0,0,0,0,0,0,0,0");
    QTest::newRow("autorotate") << "autorotate" << QByteArray("0,1,0,0,0,0,0,0,0");
    QTest::newRow("autowidth") << "autowidth" << QByteArray("0,0,1,0,0,0,0,0,0");
    QTest::newRow("autoheight") << "autoheight" << QByteArray("0,0,0,1,0,0,0,0,0");
    QTest::newRow("mirror") << "mirror" << QByteArray("0,0,0,0,1,0,0,0,0");
    QTest::newRow("flip") << "flip" << QByteArray("0,0,0,0,0,1,0,0,0");
    QTest::newRow("warp") << "warp" << QByteArray("0,0,0,0,0,0,1,0,0");
    QTest::newRow("bend") << "bend" << QByteArray("0,0,0,0,0,0,0,1,0");
    QTest::newRow("curve") << "curve" << QByteArray("0,0,0,0,0,0,0,0,1");
}

void TestParameterWriter::lineTwoOrder()
{
    QFETCH(QString, field);
    QFETCH(QByteArray, line);
    DesignParameters d;
    d.*(findDesignField(field.toStdString())->flagMember) = true;
    const QByteArray file = QByteArray::fromStdString(formatParameters(parameterValuesOf(d)));
    QCOMPARE(file.split('\n').at(1), line + '\r');
}

void TestParameterWriter::unwritable_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("reason");
    const QString storable = QStringLiteral(" holds a character that a parameter file cannot store "
                                            "(a double quote, a control character or a character "
                                            "outside ASCII).");
    QTest::newRow("quote in colour count")
        << "colourcount" << QByteArray("TWO \"COLOURS\"") << "The colour count" + storable;
    QTest::newRow("non-ASCII design type")
        << "designtype" << QByteArray("HYPO\xc3\xa9PICYCLOID") << "The design type" + storable;
    QTest::newRow("line end in colour mode")
        << "colourmode" << QByteArray("with\r\nin") << "The colour mode" + storable;
    QTest::newRow("unknown drawing mode")
        << "drawingmode" << QByteArray("SQUARES")
        << "The drawing mode \"SQUARES\" is none of LINES, DOTS and CIRCLES.";
    // Read back, such a design type would make the file look like version 1.9.
    QTest::newRow("design type without CYCLOID")
        << "designtype" << QByteArray("SPIRAL")
        << "The design type \"SPIRAL\" does not end in CYCLOID.";
    QTest::newRow("other design type ending in CYCLOID")
        << "designtype" << QByteArray("HYPO,CYCLOID") << QString();
    QTest::newRow("empty colour count") << "colourcount" << QByteArray() << QString();
}

void TestParameterWriter::unwritable()
{
    QFETCH(QString, field);
    QFETCH(QByteArray, text);
    QFETCH(QString, reason);
    DesignParameters d;
    d.*(findDesignField(field.toStdString())->textMember) = text.toStdString();
    ParameterValues v = parameterValuesOf(d);
    v.text(rsx::Field::ColourMode) = d.colourmode; // as it is, not as the option pair would give it
    QCOMPARE(QString::fromStdString(unwritableReason(v)), reason);
}

RSX_TEST_MAIN(TestParameterWriter)
#include "tst_parameterwriter.moc"
