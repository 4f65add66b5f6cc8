// The settings beyond the classic panel on the document: every Load takes
// them with the panel's values or refuses the design whole; a classic file
// sets them back; a history step and the kept session carry them.

#include "DesignDocument.h"
#include "DesignLayout3.h"
#include "DesignText.h"
#include "DocumentScripts.h"
#include "PieceCheck.h"
#include "SessionKeeper.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using rsx::DesignDocument;
using rsx::DesignExtras;
using rsx::Field;
using rsx::MsgAnswer;
using rsx::PieceForm;

Q_DECLARE_METATYPE(DesignExtras)

namespace {

using Answers = rsxtest::ScriptedQuestions;

DesignExtras star()
{
    DesignExtras x;
    x.piece.form = PieceForm::Polygon;
    x.piece.sides = 6;
    x.piece.pull = 60;
    x.piece.turn = 15;
    x.flow.by = rsx::FlowBy::Lap;
    x.flow.repeats = 3;
    return x;
}

DesignExtras racetrack()
{
    DesignExtras x;
    x.piece.form = PieceForm::Racetrack;
    x.piece.straight = 120;
    return x;
}

QString writeFile(const QTemporaryDir &dir, const char *name, const QByteArray &bytes)
{
    const QString path = dir.filePath(QLatin1String(name));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        QTest::qFail("the file could not be written", __FILE__, __LINE__);
    return path;
}

// A star design on a larger wheel, as Save writes it.
QByteArray starFile()
{
    Answers none;
    DesignDocument writer(none, DesignDocument::Keeps::NothingButNow);
    writer.applyField(Field::LargeWheel, rsxtest::numberValue(210));
    writer.setExtras(star());
    return QByteArray::fromStdString(writer.designText());
}

QByteArray starFileWith(const QByteArray &from, const QByteArray &to)
{
    QByteArray file = starFile();
    file.replace(from, to);
    return file;
}

} // namespace

class DocumentExtrasTest : public QObject {
    Q_OBJECT

private slots:
    // Load, Paste design and a picture's design take the extras after the
    // panel's values; a classic file puts the classic ones back.
    void everyLoadTakesTheExtras_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("file") << "file";
        QTest::newRow("design text") << "text";
        QTest::newRow("SVG picture") << "svg";
    }
    void everyLoadTakesTheExtras()
    {
        QFETCH(QString, how);
        QTemporaryDir dir;
        const QByteArray file = starFile();
        Answers answers;
        DesignDocument document(answers, DesignDocument::Keeps::NothingButNow);
        document.setExtras(racetrack());
        rsx::LoadOutcome outcome = rsx::LoadOutcome::NothingLoaded;
        if (how == QLatin1String("file")) {
            outcome = document.loadFile(writeFile(dir, "star.rsx", file));
        } else if (how == QLatin1String("text")) {
            outcome =
                document.loadText(QStringLiteral("Mine: ") + rsx::designAsText(file.toStdString()));
        } else {
            QByteArray svg = "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\">"
                             "<metadata><design xmlns=\"urn:rosetrix:design\">" +
                             QString::fromLatin1(file).toHtmlEscaped().toLatin1() +
                             "</design></metadata></svg>\n";
            outcome = document.loadFile(writeFile(dir, "star.svg", svg));
        }
        QCOMPARE(outcome, rsx::LoadOutcome::Loaded);
        QVERIFY(document.extras() == star());
        QCOMPARE(document.field(Field::LargeWheel).number, 210);
        QCOMPARE(QByteArray::fromStdString(document.designText()), file);

        DesignDocument classic(answers, DesignDocument::Keeps::NothingButNow);
        const QString classicPath = dir.filePath(QStringLiteral("classic.rsx"));
        QVERIFY(classic.saveFile(classicPath));
        QCOMPARE(document.loadFile(classicPath), rsx::LoadOutcome::Loaded);
        QVERIFY(document.extras().isClassic());
        QVERIFY(answers.asked.empty());
    }

    // A design refused for its file, its piece or a value the panel turns
    // away changes nothing, and says why in one sentence.
    void refusedWhole_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("problem");
        DesignExtras many = star();
        many.piece.sides = 99;
        QTest::newRow("piece out of range")
            << starFileWith("\"SIDES\",6", "\"SIDES\",99")
            << QString::fromStdString(rsx::pieceProblem(many.piece));
        DesignExtras noPath = star();
        noPath.piece.form = PieceForm::Path;
        QTest::newRow("path piece without a path")
            << starFileWith("\"POLYGON\"", "\"PATH\"")
            << QString::fromStdString(rsx::pieceProblem(noPath.piece));
        QTest::newRow("unknown keyword")
            << starFileWith("\"PULL\"", "\"PUSH\"")
            << "Line 17 starts with \"PUSH\", which is no keyword of a design file.";
        QTest::newRow("missing end") << starFileWith("\"END\"\r\n", "")
                                     << "The file ends without its END line; it may have been "
                                        "cut short.";
        QTest::newRow("large wheel beyond the panel's range")
            << starFileWith("\r\n210,", "\r\n9999,") << "Value 1 (large wheel size) is 9999";
    }
    void refusedWhole()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, problem);
        QTemporaryDir dir;
        Answers answers;
        DesignDocument document(answers);
        document.applyField(Field::SmallWheel, rsxtest::numberValue(31));
        document.setExtras(racetrack());
        QVERIFY(document.draw());
        const rsx::DesignParameters before = document.design();
        const QImage canvas = document.canvas().image().copy();
        const int steps = document.history().size();

        answers.answers.push_back(MsgAnswer::Ok);
        const QString path = writeFile(dir, "damaged.rsx", file);
        QCOMPARE(document.loadFile(path), rsx::LoadOutcome::Damaged);
        QCOMPARE(answers.asked.size(), std::size_t(1));
        QCOMPARE(answers.asked[0].title, QStringLiteral("Damaged .rsx file"));
        const QString prompt = answers.asked[0].prompt;
        QVERIFY2(prompt.startsWith(QDir::toNativeSeparators(path) +
                                   QStringLiteral(" cannot be loaded.\r") + problem),
                 qPrintable(prompt));
        QVERIFY(document.design() == before);
        QVERIFY(document.canvas().image() == canvas);
        QCOMPARE(document.history().size(), steps);
    }

    // A drawn step keeps its extras for "Use this design"; the kept session
    // brings back the extras the design had at its last step and those of
    // every step.
    void historyAndSession()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("session"));
        std::string steps[2];
        {
            Answers answers;
            DesignDocument document(answers);
            document.keepSession(folder);
            document.setExtras(star());
            QVERIFY(document.draw());
            document.setExtras(DesignExtras());
            QVERIFY(document.draw());
            QVERIFY(document.useHistoryDesign(0));
            QVERIFY(document.extras() == star());
            steps[0] = document.history().at(0).design;
            steps[1] = document.history().at(1).design;
            QVERIFY(rsx::headerLayout(steps[0]).has_value());
            QVERIFY(!rsx::headerLayout(steps[1]).has_value());
            document.sessionKeeper()->waitUntilWritten();
        }
        Answers answers;
        answers.answers.push_back(MsgAnswer::Yes);
        DesignDocument restored(answers);
        restored.keepSession(folder);
        QCOMPARE(answers.asked.size(), std::size_t(1));
        QVERIFY(restored.extras() == star());
        QCOMPARE(restored.history().size(), 2);
        QCOMPARE(restored.history().at(0).design, steps[0]);
        QCOMPARE(restored.history().at(1).design, steps[1]);
        QVERIFY(restored.useHistoryDesign(1));
        QVERIFY(restored.extras().isClassic());
        QVERIFY(restored.useHistoryDesign(0));
        QVERIFY(restored.extras() == star());
    }
};

QTEST_GUILESS_MAIN(DocumentExtrasTest)
#include "tst_documentextras.moc"
