// Designs carried by the pictures the window exports and by the text form:
// a picture or a text loads the very design it was made from, and one that
// carries none, or a damaged one, says so and changes nothing.

#include "DesignOnCanvas.h"
#include "DesignText.h"
#include "FileCommandSupport.h"
#include "TestMain.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QTest>

using rsx::ExportChoices;
using rsx::MsgAnswer;
using rsx::MsgIcon;
using rsxtest::compareMessage;
using rsxtest::drawLikeRun;
using rsxtest::loadThroughMenu;
using rsxtest::movedPanel;
using rsxtest::readFile;
using rsxtest::WindowFixture;
using rsxtest::writeFile;

// Tests that a design survives the trip through an exported PNG, SVG or PDF and through the copied
// text form, and that input holding no valid design leaves the window as it was. Each test drives
// a WindowFixture whose dialogs are answered in advance, so every prompt the window raises must
// have a queued answer, checked by allUsed. The round-trip tests build a design in one window,
// destroy that window, and load the result into a new one. The refusal tests snapshot the design
// text and canvas with Unchanged, try the load, and check for a single message. Format is
// registered as a metatype so data rows can carry it.
Q_DECLARE_METATYPE(ExportChoices::Format)

namespace {

// A design far from the start-up one, in texts and numbers.
void sharedDesign(WindowFixture &w)
{
    movedPanel(w);
    w.ui.circlesButton->click();
    w.ui.dashedStyleOption->click();
    // The slider at its maximum takes the large wheel as far from its start-up value as it goes,
    // so the check that a fresh window holds a different design does not pass by chance.
    w.ui.largeWheelSlider->setValue(w.ui.largeWheelSlider->maximum());
}

// Exports the picture in `format` through the menu to `path`.
void exportPicture(WindowFixture &w, ExportChoices::Format format, const QString &path)
{
    ExportChoices choices;
    choices.format = format;
    // The export choices and the save path are queued before the action fires, because the
    // triggered action asks for both while it runs and takes whatever answers are waiting.
    w.dialogs.exportOptionsResult(choices).saveResult(path);
    switch (format) {
    case ExportChoices::Format::Png:
        w.ui.exportPngAction->trigger();
        break;
    case ExportChoices::Format::Svg:
        w.ui.exportSvgAction->trigger();
        break;
    case ExportChoices::Format::Pdf:
        w.ui.exportPdfAction->trigger();
        break;
    // QFAIL returns only from this helper, so the caller carries on, but the test is already
    // marked failed.
    default:
        QFAIL("only the pictures that carry their design are exported here");
    }
}

// Nothing changed: the panel, the canvas.
struct Unchanged {
    std::string design;
    QImage picture;
    // The design text and image are captured when the object is built, so it must be built after
    // drawing and before the load is tried.
    explicit Unchanged(WindowFixture &w)
        : design(w.form.document().designText()), picture(w.form.document().canvas().image())
    {
    }
    void verify(WindowFixture &w) const
    {
        QCOMPARE(w.form.document().designText(), design);
        QCOMPARE(w.form.document().canvas().image(), picture);
    }
};

} // namespace

// Each slot makes its own windows; each _data slot supplies the rows that its test of the same
// name fetches.
class SharingTest : public QObject {
    Q_OBJECT

private slots:
    // Exported, then loaded into a window at the start-up design: the same
    // .rsx text as Save writes, with no message.
    void picturesCarryTheDesign_data()
    {
        QTest::addColumn<ExportChoices::Format>("format");
        QTest::addColumn<QString>("name");
        QTest::newRow("PNG") << ExportChoices::Format::Png << "design.png";
        QTest::newRow("SVG") << ExportChoices::Format::Svg << "design.svg";
        // The upper-case extension checks that a PDF is still recognised when its extension is not
        // in lower case.
        QTest::newRow("PDF") << ExportChoices::Format::Pdf << "design.PDF";
    }
    void picturesCarryTheDesign()
    {
        QFETCH(ExportChoices::Format, format);
        QFETCH(QString, name);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        std::string design;
        {
            WindowFixture w;
            sharedDesign(w);
            drawLikeRun(w.form);
            design = w.form.document().designText();
            exportPicture(w, format, path);
            QVERIFY(w.dialogs.allUsed());
            QVERIFY(w.dialogs.messages.empty());
        }
        // The file is read directly, apart from the window's loader, so a loader fault and an
        // export fault show up as different failures.
        QCOMPARE(rsx::readDesignInPicture(path), std::optional<std::string>(design));

        WindowFixture w;
        // Without this check, a design equal to the start-up one would pass the load test without
        // loading anything.
        QVERIFY(w.form.document().designText() != design);
        loadThroughMenu(w, path);
        QVERIFY(w.dialogs.allUsed());
        QVERIFY(w.dialogs.messages.empty());
        QCOMPARE(w.form.document().designText(), design);
        QCOMPARE(w.ui.lastLoadedAction->text(), rsxtest::loadedCaption(name));
    }

    // A picture from elsewhere, or one whose design was damaged: one
    // message, and the panel and the canvas stay as they were.
    void picturesWithoutDesign_data()
    {
        QTest::addColumn<QString>("name");
        // The bytes column doubles as a switch: an empty value and the word damaged are handled in
        // the test body rather than written out as they are.
        QTest::addColumn<QByteArray>("bytes"); // empty: a PNG written by Qt alone
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("prompt"); // %1: the path
        const QString none = QStringLiteral("Nothing loaded");
        QTest::newRow("PNG from elsewhere")
            << "photo.png" << QByteArray() << none << "photo.png holds no Rosetrix design.";
        QTest::newRow("SVG from elsewhere")
            << "drawing.svg"
            << QByteArray("<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\"/>")
            << none << "drawing.svg holds no Rosetrix design.";
        QTest::newRow("PDF from elsewhere") << "paper.pdf" << QByteArray("%PDF-1.4\n%%EOF\n")
                                            << none << "paper.pdf holds no Rosetrix design.";
        QTest::newRow("PNG with its design damaged")
            << "damaged.png" << QByteArray("damaged") << none
            << "damaged.png holds no Rosetrix design.";
        // The text row has a picture's name but is not a picture, so recognition cannot rest on
        // the extension alone.
        QTest::newRow("text named .png") << "notes.png" << QByteArray("9,4,10\r\n") << none
                                         << "notes.png holds no Rosetrix design.";
        // Only this row carries a design that is found but cannot be parsed, so it expects the
        // damaged-file title and a prompt naming the path instead of the Nothing loaded message.
        QTest::newRow("SVG with a damaged design")
            << "broken.svg"
            << QByteArray("<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\">"
                          "<metadata><design xmlns=\"urn:rosetrix:design\">9,x,&#13;\n"
                          "</design></metadata></svg>")
            << "Damaged .rsx file"
            << "%1 cannot be loaded.\r";
    }
    void picturesWithoutDesign()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, title);
        QFETCH(QString, prompt);
        QTemporaryDir dir;
        QString path = dir.filePath(name);
        if (bytes.isEmpty()) {
            QVERIFY(rsxtest::blankImage(0xffffff).save(path, "PNG"));
        } else if (bytes == "damaged") {
            // A byte of the design's chunk changed on the way.
            QImage carrier = rsxtest::blankImage(0xffffff);
            carrier.setText(
                QStringLiteral("Rosetrix design"),
                QString::fromStdString(rsx::formatParameters(rsxtest::startUpValues())));
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            QVERIFY(carrier.save(&buffer, "PNG"));
            QByteArray png = buffer.data();
            // The PNG signature comes first in the file, so a real match of the key is always past
            // the start, which the next check relies on.
            const qsizetype key = png.indexOf("Rosetrix design");
            QVERIFY(key > 0);
            // Flipping one bit 40 bytes after the key's first occurrence changes the stored chunk
            // after it was written, so what is read back no longer matches what was saved.
            png[key + 40] = char(png[key + 40] ^ 0x10);
            path = writeFile(dir, name, png);
        } else {
            path = writeFile(dir, name, bytes);
        }
        WindowFixture w;
        sharedDesign(w);
        drawLikeRun(w.form);
        const QString caption = w.ui.lastLoadedAction->text();
        const Unchanged before(w);

        w.dialogs.answer(MsgAnswer::Ok);
        loadThroughMenu(w, path);
        QVERIFY(w.dialogs.allUsed());
        QCOMPARE(w.dialogs.messages.size(), std::size_t(1));
        const rsx::MessageRequest &asked = w.dialogs.messages[0];
        QCOMPARE(asked.title, title);
        // The %1 in a prompt is filled with the path in native separators, as the window shows it,
        // and the message only has to begin with that text.
        if (prompt.contains(QLatin1String("%1")))
            prompt = prompt.arg(QDir::toNativeSeparators(path));
        QVERIFY2(asked.prompt.startsWith(prompt), qPrintable(asked.prompt));
        before.verify(w);
        // Only a load that found nothing is required to leave the last-loaded caption as it was;
        // the damaged row's caption is not checked.
        if (title == QLatin1String("Nothing loaded"))
            QCOMPARE(w.ui.lastLoadedAction->text(), caption);
    }

    // Copy design as text, then Paste design in another window: the same
    // design, however the text came to it.
    void textCarriesTheDesign_data()
    {
        QTest::addColumn<QString>("before"); // around the design's text
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("breakEvery"); // 0: none
        QTest::newRow("alone") << QString() << QString() << 0;
        QTest::newRow("in a chat message") << "Try this one: "
                                           << ". Lovely, isn't it?" << 0;
        QTest::newRow("broken into lines by mail") << "Hello,\n\nhere is my design:\n\n"
                                                   << "\n\nand more words\nfollow here\n"
                                                   << 60;
    }
    void textCarriesTheDesign()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(int, breakEvery);
        std::string design;
        QString text;
        {
            WindowFixture w;
            sharedDesign(w);
            design = w.form.document().designText();
            w.ui.copyDesignTextAction->trigger();
            text = QGuiApplication::clipboard()->text();
        }
        // The copied text is a single line with a known prefix, so the mail row really splits it
        // and the paste has to join it again.
        QVERIFY(text.startsWith(QLatin1String("rosetrix:")));
        QVERIFY(!text.contains(QLatin1Char('\n')));
        if (breakEvery > 0)
            for (qsizetype at = breakEvery; at < text.size(); at += breakEvery + 1)
                text.insert(at, QLatin1Char('\n'));
        QGuiApplication::clipboard()->setText(before + text + after);

        WindowFixture w;
        drawLikeRun(w.form);
        const QImage picture = w.form.document().canvas().image();
        w.ui.pasteDesignAction->trigger();
        QVERIFY(w.dialogs.allUsed());
        QVERIFY(w.dialogs.messages.empty());
        QCOMPARE(w.form.document().designText(), design);
        // Pasting replaces the panel's design but does not redraw, so the canvas is still the one
        // drawn before the paste.
        QCOMPARE(w.form.document().canvas().image(), picture);
        // The undo button stays disabled, so the paste left no step in the history.
        QVERIFY(!w.ui.undoButton->isEnabled());
    }

    // Text with no design, or a damaged one: one message, nothing changes.
    void textWithoutDesign_data()
    {
        QTest::addColumn<int>("damage"); // 0: no design at all
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("prompt");
        QTest::newRow("no design") << 0 << "Nothing loaded"
                                   << "The text holds no Rosetrix design.";
        const QString damaged = QStringLiteral("Damaged design text");
        const QString prompt = QStringLiteral(
            "The Rosetrix design in the text is damaged: copy the whole of it again.");
        QTest::newRow("a character changed") << 1 << damaged << prompt;
        QTest::newRow("cut short") << 2 << damaged << prompt;
    }
    void textWithoutDesign()
    {
        QFETCH(int, damage);
        QFETCH(QString, title);
        QFETCH(QString, prompt);
        WindowFixture w;
        sharedDesign(w);
        drawLikeRun(w.form);
        // Each row starts from a valid text of the start-up values and damages it in one way:
        // replaced by prose, one character swapped, or the last six characters cut.
        QString text = rsx::designAsText(rsx::formatParameters(rsxtest::startUpValues()));
        if (damage == 0)
            text = QStringLiteral("Nothing to see here, rosetrix fans.");
        else if (damage == 1)
            text[20] = text[20] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
        else
            text.chop(6);
        QGuiApplication::clipboard()->setText(text);
        const Unchanged before(w);

        w.dialogs.answer(MsgAnswer::Ok);
        w.ui.pasteDesignAction->trigger();
        QVERIFY(w.dialogs.allUsed());
        QCOMPARE(w.dialogs.messages.size(), std::size_t(1));
        compareMessage(w.dialogs.messages[0], prompt, title,
                       damage == 0 ? MsgIcon::Exclamation : MsgIcon::Critical);
        before.verify(w);
    }

    // The new commands' keys are taken by no other command of the window.
    void shortcutsAreFree()
    {
        WindowFixture w;
        for (QAction *mine : {w.ui.copyDesignTextAction, w.ui.pasteDesignAction}) {
            QVERIFY(!mine->shortcut().isEmpty());
            // Every other action in the window is compared against both new shortcuts, including
            // actions that have no shortcut.
            for (QAction *other : w.form.findChildren<QAction *>())
                if (other != mine)
                    QVERIFY2(other->shortcut() != mine->shortcut(), qPrintable(other->text()));
        }
    }
};

RSX_TEST_MAIN(SharingTest)
#include "tst_sharing.moc"
