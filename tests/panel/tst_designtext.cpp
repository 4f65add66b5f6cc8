// The text form of a design: short enough for any design, found in any
// text around it, and damage refused.

#include "DesignLayout3.h"
#include "DesignText.h"
#include "ParameterValues.h"
#include "ParameterWriter.h"
#include "TestMain.h"

#include <QTest>

#include <cstring>
#include <random>

using rsx::DesignInText;
using rsx::DesignParameters;
using rsx::FieldKind;

Q_DECLARE_METATYPE(DesignInText::Status)

namespace {

// Every field at the value of the most characters in the file (the longest
// text, the longer end of each range), or at random values in range.
DesignParameters design(int seed)
{
    DesignParameters p;
    std::mt19937 random(static_cast<unsigned>(seed));
    const auto pick = [&](int low, int high) {
        if (seed == 0)
            return QString::number(low).size() > QString::number(high).size() ? low : high;
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    for (const rsx::FieldInfo &f : rsx::designFields()) {
        switch (f.kind) {
        case FieldKind::Slider:
            p.*f.intMember = pick(f.minimum, f.maximum);
            break;
        case FieldKind::Flag:
            p.*f.flagMember = pick(0, 1) != 0;
            break;
        case FieldKind::Text: {
            std::string longest;
            for (const char *text : f.texts)
                if (seed != 0 ? pick(0, 1) == 1 : std::strlen(text) > longest.size())
                    longest = text;
            if (!longest.empty())
                p.*f.textMember = longest;
            break;
        }
        case FieldKind::Colours:
            for (rsx::ColourValue &c : p.colours)
                c = rsx::ColourValue(seed == 0 ? 16777215 - (&c - p.colours.data())
                                               : pick(0, 16777215));
            break;
        case FieldKind::Colour:
            p.*f.colourMember = rsx::ColourValue(seed == 0 ? 16777214 : pick(0, 16777215));
            break;
        }
    }
    return p;
}

std::string fileText(const DesignParameters &p)
{
    return rsx::formatParameters(rsx::parameterValuesOf(p));
}

} // namespace

class DesignTextTest : public QObject {
    Q_OBJECT

private slots:
    // Any design gives under 300 characters on one line and comes back byte
    // for byte, also from inside prose broken into lines.
    void roundTrip_data()
    {
        QTest::addColumn<int>("seed"); // -1: start-up; 0: the longest values
        QTest::newRow("start-up") << -1;
        QTest::newRow("longest values") << 0;
        for (int seed = 1; seed <= 40; ++seed)
            QTest::addRow("random %d", seed) << seed;
    }
    void roundTrip()
    {
        QFETCH(int, seed);
        const std::string rsx = fileText(seed < 0 ? DesignParameters{} : design(seed));
        const QString text = rsx::designAsText(rsx);
        QVERIFY2(text.size() < 300, qPrintable(QString::number(text.size())));
        QVERIFY(text.startsWith(QLatin1String("rosetrix:")));
        for (const QChar c : text)
            QVERIFY(c.unicode() > 32 && c.unicode() < 127);

        QString prose = QStringLiteral("Look what I made!\r\n> ") + text +
                        QStringLiteral("\r\nTell me\nwhat you think.");
        for (qsizetype at = 40; at < prose.size(); at += 41)
            prose.insert(at, QLatin1Char('\n'));
        for (const QString &carrier : {text, prose, text + QStringLiteral(" more")}) {
            const DesignInText found = rsx::designFromText(carrier);
            QCOMPARE(found.status, DesignInText::Status::Found);
            QCOMPARE(found.rsx, rsx);
        }
    }

    // A text of any length up to the largest .rsx file comes back whole;
    // one byte more is refused as damaged, not cut.
    void lengths_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<DesignInText::Status>("status");
        for (int length : {1, 1023, 1024, 1025, 5000, 65536})
            QTest::addRow("%d bytes", length) << length << DesignInText::Status::Found;
        QTest::newRow("65537 bytes") << 65537 << DesignInText::Status::Damaged;
    }
    void lengths()
    {
        QFETCH(int, length);
        QFETCH(DesignInText::Status, status);
        std::mt19937 random(static_cast<unsigned>(length));
        std::string text(static_cast<std::size_t>(length), ' ');
        for (char &c : text)
            c = static_cast<char>(std::uniform_int_distribution<int>(32, 126)(random));
        const DesignInText found = rsx::designFromText(rsx::designAsText(text));
        QCOMPARE(found.status, status);
        if (status == DesignInText::Status::Found)
            QVERIFY(found.rsx == text);
    }

    // A design of the newer layout, with a piece's long path, may be as large
    // as its file: up to kMaxDesignFileSize, not one byte more, also when a
    // mail has broken its code into lines.
    void newerLayoutLengths_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<DesignInText::Status>("status");
        const int largest = int(rsx::kMaxDesignFileSize);
        QTest::newRow("65537 bytes") << 65537 << DesignInText::Status::Found;
        QTest::addRow("%d bytes", largest) << largest << DesignInText::Status::Found;
        QTest::addRow("%d bytes", largest + 1) << largest + 1 << DesignInText::Status::Damaged;
    }
    void newerLayoutLengths()
    {
        QFETCH(int, length);
        QFETCH(DesignInText::Status, status);
        std::string text = "\"ROSETRIX DESIGN\",\"3.0\"\r\n";
        std::mt19937 random(static_cast<unsigned>(length));
        while (text.size() < std::size_t(length))
            text += static_cast<char>(std::uniform_int_distribution<int>(32, 126)(random));
        const QString code = rsx::designAsText(text);
        const DesignInText found = rsx::designFromText(code);
        QCOMPARE(found.status, status);
        if (status != DesignInText::Status::Found)
            return;
        QVERIFY(found.rsx == text);
        // A mail breaks the long code into thousands of lines.
        QString mail = QStringLiteral("Here it is:\r\n");
        for (qsizetype at = 0; at < code.size(); at += 76)
            mail += code.mid(at, 76) + QStringLiteral("\r\n");
        mail += QStringLiteral("Regards\r\n");
        const DesignInText inMail = rsx::designFromText(mail);
        QCOMPARE(inMail.status, DesignInText::Status::Found);
        QVERIFY(inMail.rsx == text);
    }

    // Damage anywhere is found; a text with no design says so.
    void refused_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<DesignInText::Status>("status");
        const QString good = rsx::designAsText(fileText(design(7)));
        QTest::newRow("empty") << QString() << DesignInText::Status::None;
        QTest::newRow("prose") << "A rosetrix design, not given." << DesignInText::Status::None;
        for (qsizetype at : {qsizetype(9), qsizetype(30), good.size() - 1}) {
            QString changed = good;
            changed[at] = changed[at] == QLatin1Char('x') ? QLatin1Char('y') : QLatin1Char('x');
            QTest::addRow("character %lld changed", qlonglong(at))
                << changed << DesignInText::Status::Damaged;
        }
        QTest::newRow("cut short") << good.chopped(3) << DesignInText::Status::Damaged;
        QTest::newRow("a character lost")
            << good.left(50) + good.mid(51) << DesignInText::Status::Damaged;
        QTest::newRow("only the prefix") << "rosetrix:" << DesignInText::Status::Damaged;
    }
    void refused()
    {
        QFETCH(QString, text);
        QFETCH(DesignInText::Status, status);
        const DesignInText found = rsx::designFromText(text);
        QCOMPARE(found.status, status);
        QVERIFY(found.rsx.empty());
    }

    // An SVG's design is found in RDF in its metadata, as the exports write
    // it and as an editor keeps it on saving, and also in the form of the
    // first exports that carried one, an element of its own there (which
    // Inkscape warned of as an unknown type).
    void svgForms_data()
    {
        QTest::addColumn<QByteArray>("svg");
        const QByteArray head =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 424 422\">";
        const QByteArray rdf = "http://www.w3.org/1999/02/22-rdf-syntax-ns#";
        QTest::newRow("RDF, as exported")
            << head + "<metadata><rdf:RDF xmlns:rdf=\"" + rdf +
                   "\" xmlns:rosetrix=\"urn:rosetrix:design\"><rdf:Description rdf:about=\"\">"
                   "<rosetrix:design>9,4,10&#13;\n\"LINES\"&#13;\n</rosetrix:design>"
                   "</rdf:Description></rdf:RDF></metadata></svg>";
        QTest::newRow("RDF, saved by an editor with other prefixes and properties")
            << head + "<metadata id=\"metadata1\"><r:RDF xmlns:r=\"" + rdf +
                   "\"><cc:Work xmlns:cc=\"http://creativecommons.org/ns#\" r:about=\"\">"
                   "<dc:format xmlns:dc=\"http://purl.org/dc/elements/1.1/\">image/svg+xml"
                   "</dc:format></cc:Work>\n    <r:Description r:about=\"\">\n"
                   "      <d:design xmlns:d=\"urn:rosetrix:design\">9,4,10&#13;\n\"LINES\"&#13;\n"
                   "</d:design>\n    </r:Description></r:RDF></metadata></svg>";
        // Inkscape writes the carriage returns as they are, which XML reads
        // as line feeds: the design still comes back byte for byte.
        const QByteArray saved = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
                                 "<svg\n   viewBox=\"0 0 424 422\"\n   version=\"1.1\"\n"
                                 "   xmlns=\"http://www.w3.org/2000/svg\"\n   xmlns:rdf=\"" +
                                 rdf +
                                 "\"\n   xmlns:rosetrix=\"urn:rosetrix:design\"\n"
                                 "   xmlns:design=\"urn:rosetrix:design\">\n"
                                 "  <metadata\n     id=\"metadata2\">\n";
        QTest::newRow("RDF, saved again by Inkscape")
            << saved + "    <rdf:RDF>\n      <rdf:Description\n         rdf:about=\"\">\n"
                       "        <rosetrix:design>9,4,10\r\n\"LINES\"\r\n</rosetrix:design>\n"
                       "      </rdf:Description>\n    </rdf:RDF>\n  </metadata>\n</svg>\n";
        QTest::newRow("the first exports' form, saved again by Inkscape")
            << saved + "    <design:design>9,4,10\r\n\"LINES\"\r\n</design:design>\n"
                       "  </metadata>\n</svg>\n";
        QTest::newRow("an element of its own, as the first exports wrote it")
            << head + "<metadata><design xmlns=\"urn:rosetrix:design\">9,4,10&#13;\n"
                      "\"LINES\"&#13;\n</design></metadata></svg>";
    }
    void svgForms()
    {
        QFETCH(QByteArray, svg);
        QCOMPARE(rsx::designInPicture(svg), std::optional<std::string>("9,4,10\r\n\"LINES\"\r\n"));
    }

    // Bytes that are no picture of the program's carry no design.
    void foreignBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("a .rsx text") << QByteArray::fromStdString(fileText(DesignParameters{}));
        QTest::newRow("PNG signature alone") << QByteArray("\x89PNG\r\n\x1a\n", 8);
        QTest::newRow("PNG chunk cut short")
            << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\x40tEXtRosetrix design", 31);
        QTest::newRow("PDF with no metadata") << QByteArray("%PDF-1.4\n1 0 obj\n<<>>\nendobj\n");
        QTest::newRow("SVG with other metadata")
            << QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\"><metadata><design>1"
                          "</design></metadata></svg>");
        QTest::newRow("SVG with RDF metadata of others")
            << QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\"><metadata><rdf:RDF "
                          "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\" "
                          "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><rdf:Description>"
                          "<dc:description>9,4,10</dc:description></rdf:Description></rdf:RDF>"
                          "</metadata></svg>");
        QTest::newRow("broken XML") << QByteArray("<?xml version=\"1.0\"?><svg");
    }
    void foreignBytes()
    {
        QFETCH(QByteArray, bytes);
        QCOMPARE(rsx::designInPicture(bytes), std::optional<std::string>());
    }
};

RSX_TEST_MAIN(DesignTextTest)
#include "tst_designtext.moc"
