// The example designs that ship with the program, loaded and drawn through
// the real window as a user would: each must load without a question, save
// back to the same bytes, and draw something.

#include "DesignOnCanvas.h"
#include "FileCommandSupport.h"
#include "TestMain.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using rsxtest::loadThroughMenu;
using rsxtest::readFile;
using rsxtest::saveThroughMenu;
using rsxtest::WindowFixture;

namespace {

QString questionsAsked(const rsxtest::ScriptedDialogs &dialogs)
{
    QString asked;
    for (const rsx::MessageRequest &m : dialogs.messages)
        asked += QStringLiteral("\n  %1: %2").arg(m.title, m.prompt);
    return asked;
}

} // namespace

class TestExamples : public QObject {
    Q_OBJECT
private slots:
    void example_data();
    void example();
};

void TestExamples::example_data()
{
    QTest::addColumn<QString>("path");
    const QDir folder(QStringLiteral(ROSETRIX_EXAMPLES));
    const QStringList names = folder.entryList({QStringLiteral("*.rsx")}, QDir::Files);
    QVERIFY2(!names.isEmpty(), qPrintable(folder.path() + QStringLiteral(" holds no example")));
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << folder.filePath(name);
}

// A background other than white would show up as the question Load asks
// before it changes the background.
void TestExamples::example()
{
    QFETCH(QString, path);
    WindowFixture w;

    loadThroughMenu(w, path);
    QVERIFY2(w.dialogs.messages.empty(),
             qPrintable(QStringLiteral("Load asked:") + questionsAsked(w.dialogs)));
    const QString panel = rsxtest::panelProblems(w);
    QVERIFY2(panel.isEmpty(), qPrintable(panel));

    // What Save writes now is the example itself, byte for byte: the file is
    // in the current layout and holds nothing the window drops or changes.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString saved = dir.filePath(QStringLiteral("saved.rsx"));
    saveThroughMenu(w, saved);
    QVERIFY2(w.dialogs.messages.empty(),
             qPrintable(QStringLiteral("Save asked:") + questionsAsked(w.dialogs)));
    QCOMPARE(readFile(saved), readFile(path));

    // DRAW accepts the settings and draws on the blank canvas.
    w.ui.drawButton->click();
    QVERIFY2(w.dialogs.messages.empty(),
             qPrintable(QStringLiteral("DRAW said:") + questionsAsked(w.dialogs)));
    QVERIFY(w.form.document().canvas().snapshot().pixels() != rsxtest::blankImage(16777215));
}

RSX_TEST_MAIN(TestExamples)
#include "tst_examples.moc"
