// The tab pages' widgets mirror the panel model: after any mix of a person's
// changes, code's changes and commands, every widget shows exactly its
// control's state, and the rules ran once per change.

#include "TestMain.h"
#include "WindowFixture.h"

#include "ButtonLook.h"
#include "PanelWidgets.h"
#include "RandomSource.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollBar>

using rsx::ControlId;
using rsx::Field;
using rsx::Part;
using rsxtest::WindowFixture;

namespace {

// Every control of the model against its widget; the first difference.
QString firstDifference(WindowFixture &w)
{
    const rsx::PanelModel &panel = w.form.document().panel();
    for (const ControlId &id : panel.controls()) {
        const rsx::ControlState &s = panel.state(id);
        QWidget *widget = w.form.findChild<rsx::PanelWidgets *>()->widget(id);
        const QString name =
            QStringLiteral("%1 of %2#%3")
                .arg(widget->objectName(), QLatin1String(rsx::fieldInfo(id.field).name))
                .arg(id.index);
        if (widget->isEnabled() != s.enabled)
            return name + QStringLiteral(" enabled");
        switch (id.part) {
        case Part::Slider: {
            const auto *slider = static_cast<QScrollBar *>(widget);
            if (slider->value() != s.value || slider->minimum() != s.minimum ||
                slider->maximum() != s.maximum || slider->pageStep() != s.pageStep)
                return name + QStringLiteral(" value or range");
            break;
        }
        case Part::Label:
            if (static_cast<QLabel *>(widget)->text().toStdString() != s.text)
                return name + QStringLiteral(" text");
            break;
        case Part::Box:
        case Part::Option:
            if (static_cast<QAbstractButton *>(widget)->isChecked() != (s.value != 0))
                return name + QStringLiteral(" checked");
            break;
        case Part::Caption:
            if (static_cast<QPushButton *>(widget)->text().toStdString() != s.text)
                return name + QStringLiteral(" caption");
            break;
        case Part::Swatch:
            if (rsx::buttonColour(static_cast<QPushButton *>(widget)) != s.colour)
                return name + QStringLiteral(" colour");
            if (id.field == Field::Colours && widget->isHidden() == s.visible)
                return name + QStringLiteral(" shown");
            break;
        case Part::Heading:
            break;
        }
    }
    return {};
}

// Fixed numbers for RANDOM.
class CountingRandom : public rsx::RandomSource {
public:
    void reseedFromClock() override {}
    float next() override
    {
        m_value = m_value + 0.37f;
        if (m_value >= 1.0f)
            m_value -= 1.0f;
        return m_value;
    }

private:
    float m_value = 0.1f;
};

} // namespace

class TestPanelMirror : public QObject {
    Q_OBJECT

private slots:
    void startsInStep();
    void followsEveryChange_data();
    void followsEveryChange();
    void personsChangeRunsTheRuleOnce();
};

void TestPanelMirror::startsInStep()
{
    WindowFixture w;
    QCOMPARE(firstDifference(w), QString());
    // The form's own start states are the model's.
    QVERIFY(!w.ui.radiusSlider->isEnabled());
    QVERIFY(!w.ui.autoSmallWheelBox->isEnabled());
    QVERIFY(w.ui.paletteSwatch2->isHidden());
}

void TestPanelMirror::followsEveryChange_data()
{
    QTest::addColumn<quint32>("seed");
    for (quint32 seed : {1u, 2u, 3u, 4u, 5u, 6u})
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
}

// Random steps through the widgets, through code and through the commands;
// after each, the widgets and the model agree.
void TestPanelMirror::followsEveryChange()
{
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);
    WindowFixture w;
    CountingRandom numbers;
    w.form.setRandomSource(&numbers);
    const rsx::FieldWidgetMap &fields = w.form.findChild<rsx::PanelWidgets *>()->fields();
    std::vector<Field> sliders, boxes;
    for (const rsx::FieldInfo &f : rsx::designFields()) {
        const rsx::FieldWidgets &fw = fields[std::size_t(f.id)];
        if (fw.slider)
            sliders.push_back(f.id);
        if (fw.box)
            boxes.push_back(f.id);
    }
    for (int step = 0; step < 150; ++step) {
        const int kind = random.bounded(8);
        if (kind <= 2) {
            // A person drags a slider (enabled or not: code may too).
            QScrollBar *slider =
                fields[std::size_t(sliders[random.bounded(int(sliders.size()))])].slider;
            slider->setValue(random.bounded(slider->minimum(), slider->maximum() + 1));
        } else if (kind == 3) {
            fields[std::size_t(boxes[random.bounded(int(boxes.size()))])].box->click();
        } else if (kind == 4) {
            const std::array<QAbstractButton *, 8> options = {
                w.ui.linesButton,      w.ui.dotsButton,        w.ui.circlesButton,
                w.ui.solidStyleOption, w.ui.dashedStyleOption, w.ui.dottedStyleOption,
                w.ui.withinButton,     w.ui.eachButton};
            QAbstractButton *option = options[std::size_t(random.bounded(8))];
            if (option->isEnabled())
                option->click();
        } else if (kind == 5) {
            (random.bounded(2) ? w.ui.colourCountButton : w.ui.designTypeButton)->click();
        } else if (kind == 6) {
            w.ui.topLeftPositionButton->click();
        } else {
            w.dialogs.answer(rsx::MsgAnswer::Yes);
            if (random.bounded(2))
                w.ui.resetAllAction->trigger();
            else
                w.ui.randomButton->click();
            w.dialogs.messages.clear();
        }
        const QString difference = firstDifference(w);
        QVERIFY2(difference.isEmpty(),
                 qPrintable(QStringLiteral("step %1: ").arg(step) + difference));
    }
}

// The large wheel dragged below the small one: the small wheel follows once,
// and its label, its range and the Small Wheel box with it.
void TestPanelMirror::personsChangeRunsTheRuleOnce()
{
    WindowFixture w;
    w.ui.largeWheelSlider->setValue(100);
    w.ui.smallWheelSlider->setValue(60);
    int smallChanges = 0;
    QObject::connect(w.ui.smallWheelSlider, &QScrollBar::valueChanged,
                     [&smallChanges] { ++smallChanges; });
    w.ui.largeWheelSlider->setValue(40);
    QCOMPARE(w.ui.smallWheelSlider->value(), 39);
    QCOMPARE(w.ui.smallWheelSlider->maximum(), 39);
    QCOMPARE(w.ui.smallWheelLabel->text(), QStringLiteral("39"));
    // The mirror sets the widget quietly: no second run of the rule.
    QCOMPARE(smallChanges, 0);
    QCOMPARE(firstDifference(w), QString());
}

RSX_TEST_MAIN(TestPanelMirror)
#include "tst_panelmirror.moc"
