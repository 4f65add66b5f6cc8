/*
 * Drives the animation export through the main window with every dialog scripted. It checks the
 * File menu entry, the options dialog against the table of export formats, and the files that get
 * written. AnimationWindow ties a Form1 to ScriptedDialogs and a temporary folder. A test queues
 * the dialog answers first, triggers the menu entry, and then checks what the dialogs were asked
 * and what the folder holds. GIFs are read back with QImageReader and WebP files with the
 * fixture's decoder, against the frame count that animationFrames gives for the drawn design.
 * Cancels and failed writes must leave the folder as it was.
 */
#include "AnimationFixture.h"
#include "DesignOnCanvas.h"
#include "ExportDialog.h"
#include "ExportFormats.h"
#include "ScriptedDialogs.h"
#include "TestMain.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

using rsx::ExportChoices;
using rsx::ExportFormat;
using rsx::Form1;

namespace {

// The main window with a small design drawn as a run draws it, and a
// folder for the files.
struct AnimationWindow {
    // dialogs is declared before form, so form is destroyed first and never outlives the dialogs
    // object that setDialogs hands it.
    rsxtest::ScriptedDialogs dialogs;
    Form1 form;
    // This reference binds only after form is constructed, because it is declared after form.
    Ui::Form1 &ui = form.testUi();
    // The temporary folder and everything written to it go away with the window.
    QTemporaryDir dir;

    AnimationWindow()
    {
        form.setDialogs(&dialogs);
        // A design must be drawn before the export, because the frames are made from the drawn
        // snapshot.
        rsxtest::drawLikeRun(form);
    }
    // Copying is deleted because a copy's ui reference and the form's dialogs pointer would still
    // refer to the original's members.
    AnimationWindow(const AnimationWindow &) = delete;
    AnimationWindow &operator=(const AnimationWindow &) = delete;

    QString path(const QString &name) const { return dir.filePath(name); }
    // Every entry of the folder, hidden ones (a temporary file) too.
    QStringList files() const
    {
        // Hidden entries are listed too, so a temporary file left behind by the export makes a
        // comparison with the expected names fail.
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
    QAction *animationEntry() const
    {
        // The entry is found by its text (ending in an ellipsis character); the function returns
        // null when no entry has that text.
        for (QAction *entry : ui.fileMenu->actions())
            if (entry->text() == QStringLiteral("Export animation\u2026"))
                return entry;
        return nullptr;
    }
    // File > Export animation with `choices`, saved as `name`.
    void exportAnimation(const ExportChoices &choices, const QString &name)
    {
        // The answers are queued before the trigger, in the order the export asks: first the
        // options, then the save name.
        dialogs.exportOptionsResult(choices).saveResult(path(name));
        QAction *entry = animationEntry();
        QVERIFY(entry);
        entry->trigger();
    }
};

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as an empty array, so comparisons with it fail instead of
    // stopping the test.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    // The result is true only when the file opens and every byte of content is written.
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// For example, animation(Gif, 0, 5, 60, 0) asks for five frames per curve, 60 between frames and
// endless play, leaving the width at 0.
ExportChoices animation(ExportFormat format, int width, int frames, int delay, int loops)
{
    ExportChoices choices{format};
    choices.width = width;
    choices.curveFrames = frames;
    choices.delay = delay;
    choices.loops = loops;
    return choices;
}

} // namespace

// Both types become QTest columns below, so they need meta-types.
Q_DECLARE_METATYPE(ExportChoices)
Q_DECLARE_METATYPE(ExportFormat)

namespace {

// The texts of the dialog's labels, radio buttons and check boxes.
QStringList rowsOf(const QDialog &dialog)
{
    QStringList rows;
    // Label texts come first, then the texts of radio buttons and check boxes; push buttons are
    // left out.
    for (const QLabel *label : dialog.findChildren<QLabel *>())
        rows << label->text();
    for (const QAbstractButton *button : dialog.findChildren<QAbstractButton *>())
        if (qobject_cast<const QRadioButton *>(button) || qobject_cast<const QCheckBox *>(button))
            rows << button->text();
    return rows;
}

// The spin box is found through the buddy of the label with exactly this text. The result is null
// if no label matches or if its buddy is not a QSpinBox.
QSpinBox *spinBoxAfter(const QDialog &dialog, const QString &label)
{
    for (const QLabel *row : dialog.findChildren<QLabel *>())
        if (row->text() == label)
            return qobject_cast<QSpinBox *>(row->buddy());
    return nullptr;
}

} // namespace

class AnimationExportTest : public QObject {
    Q_OBJECT

private slots:
    // Every entry the table of formats names is in the File menu, once;
    // the animation's comes right after the PDF export.
    void menuFollowsTable()
    {
        AnimationWindow w;
        QStringList texts;
        for (QAction *entry : w.ui.fileMenu->actions())
            texts << entry->text();
        // Each table entry's menu text must appear exactly once, and the format's id names a
        // failure.
        for (const rsx::ExportFormatInfo &format : rsx::exportFormats())
            QVERIFY2(texts.count(QString::fromUtf8(format.menuText)) == 1, format.id);
        const auto pdf = texts.indexOf(w.ui.exportPdfAction->text());
        QCOMPARE(texts.value(pdf + 1), QStringLiteral("Export animation\u2026"));
        QVERIFY(w.animationEntry()->isEnabled());
    }

    // The options dialog shows the rows of the options the format takes,
    // and only those, as the table says.
    void optionsDialogFollowsTable_data()
    {
        QTest::addColumn<ExportFormat>("format");
        for (const rsx::ExportFormatInfo &format : rsx::exportFormats())
            if (format.format != ExportFormat::Bmp) // saved without options
                QTest::newRow(format.id) << format.format;
    }
    void optionsDialogFollowsTable()
    {
        QFETCH(ExportFormat, format);
        const rsx::ExportFormatInfo &info = rsx::exportFormat(format);
        rsx::ExportDialog dialog(ExportChoices{format}, nullptr);
        const QStringList rows = rowsOf(dialog);
        const auto shows = [&](const char *row) { return rows.contains(QLatin1String(row)); };
        // The Format row appears only for animation formats. Scale and Width both depend on
        // TakesScale, and the three timing rows and the two plot rows each share one flag.
        QCOMPARE(shows("Format:"), info.animation);
        QCOMPARE(shows("Scale:"), info.takes(rsx::TakesScale));
        QCOMPARE(shows("Width:"), info.takes(rsx::TakesScale));
        QCOMPARE(shows("Transparent background"), info.takes(rsx::TakesTransparent));
        QCOMPARE(shows("One layer per colour"), info.takes(rsx::TakesLayers));
        QCOMPARE(shows("Page:"), info.takes(rsx::TakesPaper));
        QCOMPARE(shows("Delay between frames:"), info.takes(rsx::TakesTiming));
        QCOMPARE(shows("Frames of one curve:"), info.takes(rsx::TakesTiming));
        QCOMPARE(shows("Plays:"), info.takes(rsx::TakesTiming));
        QCOMPARE(shows("Closed strokes start:"), info.takes(rsx::TakesPlotPaths));
        QCOMPARE(shows("Simplify within:"), info.takes(rsx::TakesPlotPaths));
        // choices() must give back the format the dialog was opened with.
        QCOMPARE(dialog.choices().format, format);
    }

    // The plotter files' options come back in the choices; the seed can be
    // set only for random starts.
    void plotOptionsComeBack()
    {
        ExportChoices current{ExportFormat::Gcode};
        current.plotSort = false;
        current.plotSimplifyMm = 0.5;
        current.plotSeed = 7;
        rsx::ExportDialog dialog(current, nullptr);
        QCheckBox *sort = nullptr;
        // The loop keeps the last check box in findChildren order, and that box is the one treated
        // as the sort option.
        for (QCheckBox *box : dialog.findChildren<QCheckBox *>())
            sort = box;
        QComboBox *start = dialog.findChild<QComboBox *>();
        QSpinBox *seed = spinBoxAfter(dialog, QStringLiteral("Seed:"));
        QDoubleSpinBox *simplify = dialog.findChild<QDoubleSpinBox *>();
        QVERIFY(sort && start && seed && simplify);
        QVERIFY(!sort->isChecked());
        QCOMPARE(start->currentData().toInt(), int(rsx::PlotStart::Nearest));
        QCOMPARE(simplify->value(), 0.5);
        QCOMPARE(seed->value(), 7);
        // The seed starts disabled because the start is Nearest; switching to Random must enable
        // it.
        QVERIFY(!seed->isEnabled());

        start->setCurrentIndex(start->findData(int(rsx::PlotStart::Random)));
        QVERIFY(seed->isEnabled());
        sort->setChecked(true);
        seed->setValue(99);
        simplify->setValue(0.1);
        const ExportChoices chosen = dialog.choices();
        QCOMPARE(chosen.format, ExportFormat::Gcode);
        QVERIFY(chosen.plotSort);
        QCOMPARE(chosen.plotStart, rsx::PlotStart::Random);
        // plotSeed is unsigned, hence the unsigned literal.
        QCOMPARE(chosen.plotSeed, 99u);
        QCOMPARE(chosen.plotSimplifyMm, 0.1);
    }

    // What is set in the animation's options comes back in the choices,
    // the format among the animations too.
    void animationOptionsComeBack()
    {
        ExportChoices current{ExportFormat::Gif};
        current.delay = 120;
        current.loops = 4;
        current.curveFrames = 30;
        rsx::ExportDialog dialog(current, nullptr);
        QSpinBox *frames = spinBoxAfter(dialog, QStringLiteral("Frames of one curve:"));
        QSpinBox *delay = spinBoxAfter(dialog, QStringLiteral("Delay between frames:"));
        QSpinBox *plays = spinBoxAfter(dialog, QStringLiteral("Plays:"));
        QVERIFY(frames && delay && plays);
        QCOMPARE(frames->value(), 30);
        QCOMPARE(delay->value(), 120);
        QCOMPARE(plays->value(), 4);
        // The lowest values stand for "by itself" and "for ever".
        QCOMPARE(frames->minimum(), 0);
        // The delay cannot go below rsx::kMinFrameDelay.
        QCOMPARE(delay->minimum(), rsx::kMinFrameDelay);
        QCOMPARE(plays->minimum(), 0);

        frames->setValue(0);
        delay->setValue(500);
        plays->setValue(0);
        QComboBox *format = dialog.findChild<QComboBox *>();
        QVERIFY(format);
        // The format combo holds each ExportFormat as int item data. Switching it to WebP must
        // keep the timing values entered above.
        format->setCurrentIndex(format->findData(int(ExportFormat::Webp)));
        const ExportChoices chosen = dialog.choices();
        QCOMPARE(chosen.format, ExportFormat::Webp);
        QCOMPARE(chosen.curveFrames, 0);
        QCOMPARE(chosen.delay, 500);
        QCOMPARE(chosen.loops, 0);
    }

    // The file the export writes, read back by decoders of its own: the
    // frames the list makes, the delay of the first frame and the plays;
    // the name asked with the extension of the format chosen in the options.
    void writesAnimation_data()
    {
        QTest::addColumn<ExportChoices>("choices");
        QTest::addColumn<QString>("name");
        // Two rows give the name with its extension; the second row gives "design" with no
        // extension and expects "design.gif" to be written.
        QTest::newRow("gif, five frames of a curve, for ever")
            << animation(ExportFormat::Gif, 0, 5, 60, 0) << "design.gif";
        QTest::newRow("gif, 200 pixels, three plays")
            << animation(ExportFormat::Gif, 200, 0, 100, 3) << "design";
        QTest::newRow("webp, 300 pixels, twice")
            << animation(ExportFormat::Webp, 300, 4, 80, 2) << "design.webp";
    }
    void writesAnimation()
    {
        QFETCH(ExportChoices, choices);
        QFETCH(QString, name);
        AnimationWindow w;
        w.exportAnimation(choices, name);

        QVERIFY(w.dialogs.allUsed());
        QVERIFY(w.dialogs.messages.empty());
        // The options are asked first, as a GIF the first time.
        QCOMPARE(w.dialogs.exportOptionsRequests.front().format, ExportFormat::Gif);
        const rsx::ExportFormatInfo &format = rsx::exportFormat(choices.format);
        // The save dialog must be asked with the chosen format's extension and filter.
        QCOMPARE(w.dialogs.saveRequests.front().defaultExtension, format.extension());
        QCOMPARE(w.dialogs.saveRequests.front().filter, QString::fromUtf8(format.filter));
        // Exactly one progress dialog titled "Export animation" must open, and it must reach 1.0.
        QCOMPARE(w.dialogs.progressTitles, std::vector{QStringLiteral("Export animation")});
        QCOMPARE(w.dialogs.progressDone, 1.0);

        // A name with a dot is written as given; otherwise ".gif" is added, which only the GIF row
        // without an extension relies on.
        const QString written = name.contains(QLatin1Char('.')) ? name : name + ".gif";
        // The folder must hold just that file, with no temporary file left.
        QCOMPARE(w.files(), QStringList{written});
        const QByteArray file = readAll(w.path(written));
        // The expected frame count comes from the same drawn snapshot, curve frames and delay that
        // the export uses.
        const std::size_t frames =
            rsx::animationFrames(*w.form.document().canvas().snapshot().drawn(),
                                 choices.curveFrames, choices.delay)
                .size();
        const QSize size = rsx::animationSize(choices);
        if (choices.format == ExportFormat::Gif) {
            QBuffer buffer;
            buffer.setData(file);
            QImageReader reader(&buffer, "gif");
            QCOMPARE(reader.imageCount(), int(frames));
            QCOMPARE(reader.size(), size);
            QVERIFY(reader.read().size() == size);
            // Only the delay of the first frame is checked.
            QCOMPARE(reader.nextImageDelay(), choices.delay);
            // Qt counts the plays after the first; 0 plays for ever as -1.
            QCOMPARE(reader.loopCount(), choices.loops == 0 ? -1 : choices.loops - 1);
        } else {
            const rsxtest::Animation read = rsxtest::webpAnimation(file);
            QCOMPARE(read.frames.size(), frames);
            QCOMPARE(read.frames.front().size(), size);
            QCOMPARE(read.delays.front(), choices.delay);
            // The WebP decoder's loop count is compared as the plays themselves, with no offset.
            QCOMPARE(read.loops, choices.loops);
        }
        // The window's picture and UNDO are as they were.
        QVERIFY(w.ui.undoButton->isEnabled());
    }

    // Cancel in the progress dialog: no file and no message, and a file
    // already there untouched; so is Cancel in the options or file dialog.
    void cancelLeavesNothing_data()
    {
        // The cancelled column names which dialog is cancelled: progress, options or file.
        QTest::addColumn<QString>("cancelled");
        QTest::addColumn<bool>("existing");
        QTest::newRow("progress, new name") << "progress" << false;
        QTest::newRow("progress, existing file") << "progress" << true;
        QTest::newRow("options") << "options" << true;
        QTest::newRow("file name") << "file" << false;
    }
    void cancelLeavesNothing()
    {
        QFETCH(QString, cancelled);
        QFETCH(bool, existing);
        AnimationWindow w;
        const QString path = w.path(QStringLiteral("design.gif"));
        const QByteArray before = "an earlier animation";
        // The existing file has known content, so it can be shown to be untouched afterwards.
        if (existing)
            QVERIFY(writeFile(path, before));
        if (cancelled == QLatin1String("options")) {
            // An empty options result stands for Cancel, so no save name is queued.
            w.dialogs.exportOptionsResult(std::nullopt);
        } else {
            w.dialogs.exportOptionsResult(animation(ExportFormat::Gif, 1000, 50, 20, 0));
            w.dialogs.saveResult(cancelled == QLatin1String("file") ? std::nullopt
                                                                    : std::optional(path));
        }
        // When a file is already there, the overwrite question is answered Yes so that the export
        // goes on to the progress dialog.
        if (existing && cancelled != QLatin1String("options"))
            w.dialogs.answer(rsx::MsgAnswer::Yes); // replace the file that is there
        // Progress is cancelled in every row, but only the progress rows get that far.
        w.dialogs.cancelProgress = true;
        w.animationEntry()->trigger();

        QVERIFY(w.dialogs.allUsed());
        // The only message allowed is the overwrite question.
        for (const rsx::MessageRequest &asked : w.dialogs.messages)
            QCOMPARE(asked.title, QStringLiteral("Filename exists"));
        QCOMPARE(w.files(), existing ? QStringList{QStringLiteral("design.gif")} : QStringList{});
        if (existing)
            QCOMPARE(readAll(path), before);
        // A progress dialog must have opened only when the cancel happened there.
        QCOMPARE(w.dialogs.progressTitles.size() == 1, cancelled == QLatin1String("progress"));
    }

    // A write that fails leaves nothing (a file already there untouched)
    // and says which file and why.
    void failureSaysSo_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<ExportChoices>("choices");
        QTest::addColumn<QString>("reason");
        // This row gives no reason to look for, so only the start of the message and the path are
        // checked.
        QTest::newRow("no such folder")
            << "missing/design.gif" << animation(ExportFormat::Gif, 0, 3, 40, 0) << "";
        // 16383 is the largest width WebP can hold, so a width of 16384 must fail, and the message
        // must quote that limit.
        QTest::newRow("webp wider than it can be")
            << "design.webp" << animation(ExportFormat::Webp, 16384, 3, 40, 0) << "16383";
    }
    void failureSaysSo()
    {
        QFETCH(QString, name);
        QFETCH(ExportChoices, choices);
        QFETCH(QString, reason);
        AnimationWindow w;
        const QByteArray before = "an earlier animation";
        // A name in a missing subfolder cannot be written in advance, so only the name without a
        // slash gets an earlier file.
        const bool existing = !name.contains(QLatin1Char('/'));
        if (existing)
            QVERIFY(writeFile(w.path(name), before));
        if (existing)
            w.dialogs.answer(rsx::MsgAnswer::Yes); // replace the file that is there
        // The answers are queued in the order they are asked: the overwrite Yes comes first, then
        // the OK that closes the error message.
        w.dialogs.answer(rsx::MsgAnswer::Ok);
        w.exportAnimation(choices, name);

        QVERIFY(w.dialogs.allUsed());
        const rsx::MessageRequest &said = w.dialogs.messages.back();
        QCOMPARE(said.title, QStringLiteral("Export animation"));
        QCOMPARE(said.icon, rsx::MsgIcon::Exclamation);
        QVERIFY2(said.prompt.startsWith(QStringLiteral("Cannot write ")), qPrintable(said.prompt));
        // The message must give the path with native separators.
        QVERIFY2(said.prompt.contains(QDir::toNativeSeparators(w.path(name))),
                 qPrintable(said.prompt));
        QVERIFY2(said.prompt.contains(reason), qPrintable(said.prompt));
        // After the failure, the folder holds only the earlier file, with its bytes unchanged.
        QCOMPARE(w.files(), existing ? QStringList{name} : QStringList{});
        if (existing)
            QCOMPARE(readAll(w.path(name)), before);
    }
};

RSX_TEST_MAIN(AnimationExportTest)
#include "tst_animationexport.moc"
