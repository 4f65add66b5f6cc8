#include "PanelWidgets.h"

#include "ButtonLook.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include <stdexcept>
#include <string>
#include <utility>

namespace rsx {

namespace {

using F = Field;

// The value labels repainted as soon as their slider changes, so that they
// keep up while a slider is dragged through a slow rule.
bool repaintsAtOnce(Field f)
{
    switch (f) {
    case F::LargeWheel:
    case F::Division:
    case F::Thickness:
    case F::WidthStep:
    case F::HeightStep:
    case F::CircleRadius:
    case F::YPos:
    case F::MoveY:
    case F::MoveX:
    case F::XPos:
        return true;
    default:
        return false;
    }
}

} // namespace

PanelWidgets::PanelWidgets(const PanelForm &form, PanelModel &panel, QObject *parent)
    : QObject(parent), m_form(form), m_panel(panel)
{
    for (const ControlId &id : m_panel.controls())
        if (!widget(id))
            throw std::logic_error(std::string("The window has no widget for a control of ") +
                                   fieldInfo(id.field).name + '.');
    connectWidgets();
}

QWidget *PanelWidgets::widget(const ControlId &id) const
{
    const FieldWidgets &w = m_form.fields[static_cast<std::size_t>(id.field)];
    const auto at = [&id](const auto &list) -> QWidget * {
        const auto i = static_cast<std::size_t>(id.index);
        return i < list.size() ? list[i] : nullptr;
    };
    switch (id.part) {
    case Part::Slider:
        return w.slider;
    case Part::Label:
        return w.label;
    case Part::Heading:
        return m_form.headings[static_cast<std::size_t>(id.field)];
    case Part::Box:
        return w.box;
    case Part::Option:
        return at(w.options);
    case Part::Caption:
        return w.caption;
    case Part::Swatch:
        return id.field == F::BackColour ? w.swatch : at(w.swatches);
    }
    return nullptr;
}

void PanelWidgets::connectWidgets()
{
    for (const FieldInfo &f : designFields()) {
        const FieldWidgets &w = m_form.fields[static_cast<std::size_t>(f.id)];
        const Field id = f.id;
        if (w.slider)
            connect(w.slider, &QScrollBar::valueChanged, this,
                    [this, id](int value) { m_panel.setSliderValue(id, value); });
        if (w.box)
            connect(w.box, &QCheckBox::toggled, this,
                    [this, id](bool ticked) { m_panel.setBoxChecked(id, ticked); });
        // The colour-mode pair also shows whether the mode can be chosen.
        if (id == F::ColourModeEnabled)
            continue;
        for (std::size_t i = 0; i < w.options.size(); ++i) {
            w.options[i]->installEventFilter(this);
            connect(w.options[i], &QAbstractButton::toggled, this, [this, id, i](bool on) {
                // The button that lost the selection says so too; only the
                // one chosen runs a rule.
                if (on)
                    m_panel.selectOption(id, static_cast<int>(i));
            });
        }
        if (w.caption)
            connect(w.caption, &QPushButton::clicked, this,
                    [this, id] { m_panel.clickCaption(id); });
    }
    const std::array<QPushButton *, 9> &positions = m_form.positions;
    for (std::size_t i = 0; i < positions.size(); ++i)
        connect(positions[i], &QPushButton::clicked, this,
                [this, i] { m_panel.clickDefaultPosition(static_cast<int>(i)); });
}

void PanelWidgets::mirrorAll()
{
    for (const ControlId &id : m_panel.controls()) {
        // A caption that already shows its text keeps the tool tip it has
        // (the design type's at start-up says more than the later ones).
        if (id.part == Part::Caption &&
            static_cast<QPushButton *>(widget(id))->text().toStdString() == m_panel.state(id).text)
            continue;
        mirror(id);
    }
}

void PanelWidgets::panelChanged(const std::vector<ControlId> &changed)
{
    for (const ControlId &id : changed)
        mirror(id);
    if (m_changed)
        m_changed();
}

void PanelWidgets::focusDrawRequested()
{
    if (m_optionKey)
        m_focusDrawWaiting = true;
    else if (m_focusDraw)
        m_focusDraw();
}

// An arrow key on an option button of a group chooses the next option and
// only then gives that option the focus, after its rule has run: a rule's
// focus on DRAW waits until the key has been handled.
bool PanelWidgets::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && !m_optionKey) {
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
            m_optionKey = true;
            // Runs once the key event is done, whatever became of it.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    m_optionKey = false;
                    if (std::exchange(m_focusDrawWaiting, false) && m_focusDraw)
                        m_focusDraw();
                },
                Qt::QueuedConnection);
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void PanelWidgets::mirror(const ControlId &id)
{
    const ControlState &s = m_panel.state(id);
    QWidget *w = widget(id);
    const QSignalBlocker quiet(w);
    switch (id.part) {
    case Part::Slider: {
        auto *slider = static_cast<QScrollBar *>(w);
        slider->setRange(s.minimum, s.maximum);
        slider->setPageStep(s.pageStep);
        slider->setValue(s.value);
        break;
    }
    case Part::Label: {
        auto *label = static_cast<QLabel *>(w);
        const QString text = QString::fromStdString(s.text);
        if (label->text() != text) {
            label->setText(text);
            if (repaintsAtOnce(id.field))
                label->repaint();
        }
        break;
    }
    case Part::Heading:
        break;
    case Part::Box:
        static_cast<QCheckBox *>(w)->setChecked(s.value != 0);
        break;
    case Part::Option:
        // Choosing one button of the group takes the choice from the others.
        if (s.value != 0)
            static_cast<QAbstractButton *>(w)->setChecked(true);
        break;
    case Part::Caption:
        if (id.field == F::DesignType)
            showDesignType(QString::fromStdString(s.text));
        else
            static_cast<QPushButton *>(w)->setText(QString::fromStdString(s.text));
        break;
    case Part::Swatch: {
        auto *button = static_cast<QPushButton *>(w);
        if (buttonColour(button) != s.colour || !button->property(kColourProperty).isValid())
            setButtonColour(button, s.colour);
        if (id.field == F::Colours)
            button->setVisible(s.visible);
        break;
    }
    }
    w->setEnabled(s.enabled);
}

// The design type brings its diagram and tool tip along, so the button never
// shows one type and explains another. A caption that is none of the three
// types is drawn as an epicycloid, so it shows that diagram.
void PanelWidgets::showDesignType(const QString &caption)
{
    QPushButton *button = m_form.fields[static_cast<std::size_t>(F::DesignType)].caption;
    button->setText(caption);
    QString picture = QStringLiteral(":/pictures/epicycloid.svg");
    QString tip = QStringLiteral("Small Wheel outside Large Wheel.");
    if (caption == QLatin1String(text::kHypocycloid)) {
        picture = QStringLiteral(":/pictures/hypocycloid.svg");
        tip = QStringLiteral("Small Wheel inside Large Wheel.");
    } else if (caption == QLatin1String(text::kHypoEpicycloid)) {
        picture = QStringLiteral(":/pictures/hypoepicycloid.svg");
        tip = QStringLiteral("Small Wheel outside Large Wheel 1/2 the time.");
    }
    m_form.designTypeDiagram->setPixmap(QPixmap(picture));
    button->setToolTip(tip);
}

} // namespace rsx
