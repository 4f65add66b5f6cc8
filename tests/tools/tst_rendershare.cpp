// rosetrix-render and the designs pictures and texts carry: a picture it
// writes loads the design it was drawn from, --design-text loads the text
// form, and a picture or text without a design is refused, writing nothing.

#include "RenderProcess.h"
#include "TestMain.h"

#include <QTemporaryDir>
#include <QTest>

using rsxtest::readAll;
using rsxtest::runRender;

namespace {

const QStringList kDesign{QStringLiteral("--set"), QStringLiteral("largewheel=150"),
                          QStringLiteral("--set"), QStringLiteral("colourcount=THREE COLOURS"),
                          QStringLiteral("--set"), QStringLiteral("drawingmode=CIRCLES"),
                          QStringLiteral("--set"), QStringLiteral("backcolour=255")};

} // namespace

class RenderShareTest : public QObject {
    Q_OBJECT

private slots:
    // The picture's design, loaded again, writes the same .rsx bytes.
    void picturesCarryTheDesign_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("PNG") << "design.png";
        QTest::newRow("large PNG") << "large.png";
        QTest::newRow("SVG") << "design.svg";
        QTest::newRow("PDF") << "design.pdf";
    }
    void picturesCarryTheDesign()
    {
        QFETCH(QString, name);
        QTemporaryDir dir;
        const QString picture = dir.filePath(name);
        const QString first = dir.filePath(QStringLiteral("first.rsx"));
        QStringList arguments = kDesign;
        arguments << QStringLiteral("--rsx-out") << first << QStringLiteral("-o") << picture;
        if (name.startsWith(QLatin1String("large")))
            arguments << QStringLiteral("--scale") << QStringLiteral("2");
        const rsxtest::RenderResult drawn = runRender(arguments);
        QVERIFY2(drawn.status == 0, drawn.err.constData());

        const QString again = dir.filePath(QStringLiteral("again.rsx"));
        const rsxtest::RenderResult loaded =
            runRender({picture, QStringLiteral("--rsx-out"), again});
        QVERIFY2(loaded.status == 0, loaded.err.constData());
        QVERIFY(!readAll(first).isEmpty());
        QCOMPARE(readAll(again), readAll(first));
    }

    // The text form in prose, as a chat gives it, loads; damage or no
    // design at all stops with status 2 and writes nothing.
    void designText_data()
    {
        QTest::addColumn<QString>("damage"); // "": none; "cut"; "none"
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("in prose") << QString() << 0 << QByteArray();
        QTest::newRow("damaged") << "cut" << 2 << QByteArray("is damaged");
        QTest::newRow("no design") << "none" << 2 << QByteArray("holds no Rosetrix design");
    }
    void designText()
    {
        QFETCH(QString, damage);
        QFETCH(int, status);
        QFETCH(QByteArray, message);
        QTemporaryDir dir;
        const QString picture = dir.filePath(QStringLiteral("design.svg"));
        const QString first = dir.filePath(QStringLiteral("first.rsx"));
        QStringList arguments = kDesign;
        arguments << QStringLiteral("--rsx-out") << first << QStringLiteral("-o") << picture;
        QCOMPARE(runRender(arguments).status, 0);

        // The text form as Copy design as text makes it: "rosetrix:" and the
        // .rsx bytes as a zlib stream in base64url.
        const QByteArray rsx = readAll(first);
        QByteArray compressed = qCompress(rsx, 9).mid(4);
        QString text = QStringLiteral("rosetrix:") +
                       QString::fromLatin1(compressed.toBase64(QByteArray::Base64UrlEncoding |
                                                               QByteArray::OmitTrailingEquals));
        if (damage == QLatin1String("cut"))
            text.chop(5);
        else if (damage == QLatin1String("none"))
            text = QStringLiteral("no design here");
        text.insert(30, QLatin1Char('\n'));
        const QString again = dir.filePath(QStringLiteral("again.rsx"));
        const rsxtest::RenderResult loaded =
            runRender({QStringLiteral("--design-text"),
                       QStringLiteral("Have a look:\n") + text + QStringLiteral(" - nice?"),
                       QStringLiteral("--rsx-out"), again});
        QCOMPARE(loaded.status, status);
        if (status == 0) {
            QCOMPARE(readAll(again), rsx);
        } else {
            QVERIFY2(loaded.err.contains(message), loaded.err.constData());
            QVERIFY(!QFile::exists(again));
        }
    }

    // A picture from elsewhere: status 2, the message, nothing written.
    void pictureWithoutDesign()
    {
        QTemporaryDir dir;
        const QString picture = dir.filePath(QStringLiteral("plain.svg"));
        QVERIFY(rsxtest::writeAll(
            picture, "<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\"/>"));
        const QString out = dir.filePath(QStringLiteral("out.rsx"));
        const rsxtest::RenderResult loaded = runRender({picture, QStringLiteral("--rsx-out"), out});
        QCOMPARE(loaded.status, 2);
        QVERIFY2(loaded.err.contains("plain.svg holds no Rosetrix design."),
                 loaded.err.constData());
        QVERIFY(!QFile::exists(out));
    }

    // A design file and a design text are one too many.
    void designTextWithFile()
    {
        const rsxtest::RenderResult result = runRender(
            {QStringLiteral("a.rsx"), QStringLiteral("--design-text"), QStringLiteral("x")});
        QCOMPARE(result.status, 1);
        QVERIFY(result.err.contains("cannot be given together"));
    }
};

RSX_TEST_MAIN(RenderShareTest)
#include "tst_rendershare.moc"
