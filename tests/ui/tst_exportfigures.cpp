#include "DesignOnCanvas.h"
#include "ExportDialog.h"
#include "ExportFormats.h"
#include "PlotDrawing.h"
#include "TestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using rsx::ExportChoices;
using rsx::ExportFormat;

namespace {

// The options of a format with the picture of the small test design, as the
// window hands them to the dialog.
ExportChoices withPicture(ExportFormat format)
{
    rsx::DesignCanvas canvas;
    rsxtest::drawDesign(canvas);
    ExportChoices choices{format};
    choices.figuresOf = canvas.snapshot().drawn();
    return choices;
}

// The figures' text the dialog should come to for `choices`.
QString expectedFigures(const ExportChoices &choices)
{
    rsx::PlotFigures before, after;
    if (!rsx::plotFiguresOfList(*choices.figuresOf, choices, &before, &after))
        return {};
    return QStringLiteral("As drawn: %1\nPlot-ready: %2")
        .arg(rsx::plotFiguresText(before), rsx::plotFiguresText(after));
}

template <typename T> T *child(const QWidget &dialog, const QString &text)
{
    for (T *w : dialog.findChildren<T *>())
        if (w->property("text").toString() == text || w->toolTip() == text)
            return w;
    return nullptr;
}

} // namespace

class TestExportFigures : public QObject {
    Q_OBJECT
private slots:
    // The pen's way is worked out off the window's thread and follows the
    // options and the speeds as they change.
    void figuresFollowTheOptions()
    {
        rsx::ExportDialog dialog(withPicture(ExportFormat::Hpgl), nullptr);
        dialog.show();
        QTRY_COMPARE(dialog.figuresText(), expectedFigures(dialog.choices()));
        const QString sorted = dialog.figuresText();
        QVERIFY(sorted.contains(QLatin1String("Plot-ready: pen down")));

        auto *sort = child<QCheckBox>(
            dialog, QStringLiteral("Sort the strokes to shorten the pen's way up"));
        QVERIFY(sort);
        sort->setChecked(false);
        QTRY_COMPARE(dialog.figuresText(), expectedFigures(dialog.choices()));

        // Slower travel: the same lengths, a longer time.
        QList<QDoubleSpinBox *> speeds;
        for (QDoubleSpinBox *box : dialog.findChildren<QDoubleSpinBox *>())
            if (box->suffix() == QLatin1String(" mm/s"))
                speeds << box;
        QCOMPARE(speeds.size(), 2);
        speeds[1]->setValue(5);
        QCOMPARE(dialog.choices().plotSpeeds.travelMmPerSecond, 5.0);
        QTRY_COMPARE(dialog.figuresText(), expectedFigures(dialog.choices()));
        QVERIFY(dialog.figuresText() != expectedFigures(withPicture(ExportFormat::Hpgl)));
    }

    // An SVG shows the figures only in plot-ready order, and without a
    // picture there are none to show.
    void figuresOnlyWherePlotReady()
    {
        rsx::ExportDialog svg(withPicture(ExportFormat::Svg), nullptr);
        svg.show();
        QCOMPARE(svg.figuresText(), QString());
        auto *ready = child<QCheckBox>(svg, QStringLiteral("Strokes in plot-ready order"));
        QVERIFY(ready);
        ready->setChecked(true);
        QVERIFY(svg.choices().svgPlotReady);
        QTRY_COMPARE(svg.figuresText(), expectedFigures(svg.choices()));

        rsx::ExportDialog bare(ExportChoices{ExportFormat::Gcode}, nullptr);
        bare.show();
        QCOMPARE(bare.figuresText(), QString());
    }

    // The writers' own options come back, and options the writer refuses
    // are named in the dialog, which cannot then be confirmed.
    void writerOptionsComeBackOrAreRefused()
    {
        ExportChoices current{ExportFormat::Gcode};
        current.gcode.origin = rsx::GcodeOrigin::Centre;
        current.gcode.between = QStringLiteral("M0 ; pen {pen}");
        rsx::ExportDialog dialog(current, nullptr);
        QCOMPARE(dialog.choices().gcode.origin, rsx::GcodeOrigin::Centre);
        QCOMPARE(dialog.choices().gcode.between, current.gcode.between);
        QPushButton *ok = dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
        QVERIFY(ok->isEnabled());
        for (QPlainTextEdit *edit : dialog.findChildren<QPlainTextEdit *>())
            if (edit->toPlainText() == current.gcode.between)
                edit->setPlainText(QStringLiteral("M0 ; pen {pne}"));
        QVERIFY(!ok->isEnabled());
        bool named = false;
        for (QLabel *label : dialog.findChildren<QLabel *>())
            named = named || label->text().contains(QLatin1String("{pne}"));
        QVERIFY(named);

        // A plotter's papers: the 7550A takes no Letter, so its list has none.
        ExportChoices hpgl{ExportFormat::Hpgl};
        hpgl.hpgl.paper = rsx::PlotPaper::Letter;
        rsx::ExportDialog plotter(hpgl, nullptr);
        QCOMPARE(plotter.choices().hpgl.paper, rsx::PlotPaper::Letter);
        QComboBox *device = nullptr;
        for (QComboBox *box : plotter.findChildren<QComboBox *>())
            if (box->findText(QStringLiteral("HP 7550A")) >= 0)
                device = box;
        QVERIFY(device);
        device->setCurrentIndex(device->findText(QStringLiteral("HP 7550A")));
        QCOMPARE(plotter.choices().hpgl.profile, rsx::HpglProfile::Hp7550A);
        QCOMPARE(plotter.choices().hpgl.paper, rsx::PlotPaper::A4);
        QVERIFY(rsx::plotWriterProblem(plotter.choices()).isEmpty());
    }
};

RSX_TEST_MAIN(TestExportFigures)
#include "tst_exportfigures.moc"
