#include "Accessibility.h"

#include "ButtonLook.h"
#include "CanvasView.h"
#include "ColourValue.h"
#include "TabControl.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QWindow>

#include <algorithm>

namespace rsx {

namespace {

// ---- The tab control as assistive technology sees it ------------------------
//
// The control paints its tabs itself, so Qt knows nothing of them. Its
// interface stands in for a tab widget: first a page tab list holding one
// page tab per page, then the pages themselves.

class PageTabInterface : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    PageTabInterface(TabControl *tabs, QAccessibleInterface *list, int index)
        : m_tabs(tabs), m_list(list), m_index(index)
    {
    }

    bool isValid() const override { return m_tabs && m_index < m_tabs->count(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_tabs ? m_tabs->window()->windowHandle() : nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override { return m_list; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        if (t == QAccessible::Name)
            return PanelAccessibility::spoken(m_tabs->widget(m_index)->windowTitle());
        if (t == QAccessible::Description)
            return QStringLiteral("Page %1 of %2").arg(m_index + 1).arg(m_tabs->count());
        return {};
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect r = m_tabs->tabRect(m_index);
        return QRect(m_tabs->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        const bool current = m_index == m_tabs->currentIndex();
        s.selectable = true;
        s.selected = current;
        s.focusable = (m_tabs->focusPolicy() & Qt::TabFocus) != 0;
        s.focused = current && m_tabs->hasFocus();
        s.invisible = !m_tabs->isVisible();
        s.disabled = !m_tabs->isEnabled();
        return s;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        return nullptr;
    }

    // Pressing a tab shows its page.
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &name) override
    {
        if (name == pressAction() && isValid() && m_tabs->isEnabled())
            m_tabs->setCurrentIndex(m_index);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<TabControl> m_tabs;
    QAccessibleInterface *m_list;
    int m_index;
};

class PageTabListInterface : public QAccessibleInterface {
public:
    PageTabListInterface(TabControl *tabs, QAccessibleInterface *control)
        : m_tabs(tabs), m_control(control)
    {
    }
    ~PageTabListInterface() override
    {
        for (QAccessible::Id id : m_tabIds)
            QAccessible::deleteAccessibleInterface(id);
    }
    PageTabListInterface(const PageTabListInterface &) = delete;
    PageTabListInterface &operator=(const PageTabListInterface &) = delete;

    // The interface of tab `index`, made on first use.
    QAccessibleInterface *tab(int index) const
    {
        if (!m_tabs || index < 0 || index >= m_tabs->count())
            return nullptr;
        while (static_cast<int>(m_tabIds.size()) <= index) {
            auto *tab = new PageTabInterface(m_tabs, const_cast<PageTabListInterface *>(this),
                                             static_cast<int>(m_tabIds.size()));
            m_tabIds.push_back(QAccessible::registerAccessibleInterface(tab));
        }
        return QAccessible::accessibleInterface(m_tabIds[static_cast<std::size_t>(index)]);
    }

    bool isValid() const override { return !m_tabs.isNull(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_tabs ? m_tabs->window()->windowHandle() : nullptr; }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        return m_tabs ? tab(m_tabs->tabAt(m_tabs->mapFromGlobal(QPoint(x, y)))) : nullptr;
    }
    QAccessibleInterface *parent() const override { return m_control; }
    QAccessibleInterface *child(int index) const override { return tab(index); }
    int childCount() const override { return m_tabs ? m_tabs->count() : 0; }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (int i = 0; i < childCount(); ++i)
            if (tab(i) == child)
                return i;
        return -1;
    }
    QAccessibleInterface *focusChild() const override
    {
        return m_tabs && m_tabs->hasFocus() ? tab(m_tabs->currentIndex()) : nullptr;
    }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? QStringLiteral("Pages") : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        if (!m_tabs)
            return {};
        return QRect(m_tabs->mapToGlobal(QPoint(0, 0)),
                     QSize(m_tabs->width(), m_tabs->rowCount() * TabControl::kRowHeight));
    }
    QAccessible::Role role() const override { return QAccessible::PageTabList; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!m_tabs) {
            s.invalid = true;
            return s;
        }
        s.invisible = !m_tabs->isVisible();
        s.disabled = !m_tabs->isEnabled();
        return s;
    }

private:
    QPointer<TabControl> m_tabs;
    QAccessibleInterface *m_control;
    mutable std::vector<QAccessible::Id> m_tabIds;
};

class TabControlInterface : public QAccessibleWidget {
public:
    explicit TabControlInterface(TabControl *tabs)
        : QAccessibleWidget(tabs, QAccessible::LayeredPane)
    {
        m_listId = QAccessible::registerAccessibleInterface(new PageTabListInterface(tabs, this));
    }
    ~TabControlInterface() override { QAccessible::deleteAccessibleInterface(m_listId); }
    TabControlInterface(const TabControlInterface &) = delete;
    TabControlInterface &operator=(const TabControlInterface &) = delete;

    PageTabListInterface *list() const
    {
        return static_cast<PageTabListInterface *>(QAccessible::accessibleInterface(m_listId));
    }
    TabControl *tabs() const { return static_cast<TabControl *>(widget()); }

    int childCount() const override { return 1 + tabs()->count(); }
    QAccessibleInterface *child(int index) const override
    {
        if (index == 0)
            return list();
        QWidget *page = tabs()->widget(index - 1);
        return page ? QAccessible::queryAccessibleInterface(page) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        if (child == list())
            return 0;
        const int page = tabs()->indexOf(qobject_cast<QWidget *>(child->object()));
        return page < 0 ? -1 : page + 1;
    }
    // The tabs first, then the page in front; the pages behind do not count.
    QAccessibleInterface *childAt(int x, int y) const override
    {
        if (list()->rect().contains(x, y))
            return list();
        QAccessibleInterface *page = child(tabs()->currentIndex() + 1);
        return page && page->rect().contains(x, y) ? page : nullptr;
    }
    QAccessibleInterface *focusChild() const override
    {
        if (tabs()->hasFocus())
            return list()->focusChild();
        return QAccessibleWidget::focusChild();
    }

private:
    QAccessible::Id m_listId = 0;
};

QAccessibleInterface *panelInterfaceFactory(const QString &, QObject *object)
{
    if (auto *tabs = qobject_cast<TabControl *>(object))
        return new TabControlInterface(tabs);
    // The canvas is a picture, not a container.
    if (auto *canvas = qobject_cast<CanvasView *>(object))
        return new QAccessibleWidget(canvas, QAccessible::Graphic);
    return nullptr;
}

// Before the first widget: an interface Qt made for the tab control without
// the factory would stay in its cache.
void installAtStart()
{
    PanelAccessibility::installInterfaces();
}

// ---- Names --------------------------------------------------------------------

// "&&" is one ampersand; a single one marks the mnemonic.
QString withoutMnemonic(const QString &text)
{
    if (!text.contains(QLatin1Char('&')))
        return text;
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        plain += text[i];
    }
    return plain;
}

void setName(QWidget *widget, const QString &name)
{
    if (widget->accessibleName() != name)
        widget->setAccessibleName(name);
}

void setDescription(QWidget *widget, const QString &description)
{
    if (widget->accessibleDescription() != description)
        widget->setAccessibleDescription(description);
}

// "Hole" under "Automatic": "Automatic: Hole", then the tool tip, which a
// description replaces.
QString describe(const QString &name, const QWidget *heading, const QString &toolTip)
{
    QString text = name;
    if (heading)
        text = PanelAccessibility::spoken(captionOf(heading)) + QStringLiteral(": ") + name;
    if (!toolTip.isEmpty())
        text += QStringLiteral(". ") + toolTip;
    return text;
}

QString colourText(ColourValue colour)
{
    return QStringLiteral("red %1, green %2, blue %3")
        .arg(colourRed(colour))
        .arg(colourGreen(colour))
        .arg(colourBlue(colour));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installAtStart)

void PanelAccessibility::installInterfaces()
{
    QAccessible::installFactory(panelInterfaceFactory);
}

QString PanelAccessibility::spoken(const QString &caption)
{
    QString text = withoutMnemonic(caption);
    text.replace(QLatin1Char('_'), QLatin1Char(' '));
    QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    words.removeIf([](const QString &word) {
        return std::all_of(word.begin(), word.end(), [](QChar c) { return c == QLatin1Char('.'); });
    });
    return words.join(QLatin1Char(' '));
}

PanelAccessibility::PanelAccessibility(const PanelForm &form, QObject *parent)
    : QObject(parent), m_tabs(form.tabs), m_drawButton(form.drawButton), m_canvas(form.canvas)
{
    installInterfaces();
    collectControls(form);
    setUpFocus();
    setUpShortcuts(form.window);
    m_tabs->installEventFilter(this);
    connect(m_tabs, &QStackedWidget::currentChanged, this, [this] { announceTab(true, true); });
    refresh();
}

// Every setting's controls in Tab's order, each once: a slider, a colour
// button or a button named by its caption under the field's heading.
void PanelAccessibility::collectControls(const PanelForm &form)
{
    const FieldWidgetMap &fields = form.fields;
    m_order = {m_tabs};
    for (Field id : fieldsInTabOrder(fields)) {
        const FieldWidgets &w = fields[static_cast<std::size_t>(id)];
        for (QWidget *control : w.controls()) {
            if (std::find(m_order.begin(), m_order.end(), control) != m_order.end())
                continue;
            m_order.push_back(control);
            const auto palette = std::find(w.swatches.begin(), w.swatches.end(), control);
            if (control == w.slider)
                m_sliders.push_back({w.slider, w.heading, w.word, w.label});
            else if (palette != w.swatches.end())
                m_swatches.push_back(
                    {*palette, w.name + QStringLiteral(" %1").arg(palette - w.swatches.begin() + 1),
                     nullptr});
            else if (control == w.swatch)
                m_swatches.push_back({w.swatch, QString(), w.heading});
            else
                m_captioned.push_back({static_cast<QAbstractButton *>(control), w.heading});
        }
    }
    // The controls that are no setting, where Tab takes them after the last
    // page's settings.
    // The default positions in the order Tab takes them: the four corners,
    // the centre, then the top, left, right and bottom centres (the panel
    // numbers them otherwise).
    static constexpr std::size_t kPositionsInTabOrder[] = {3, 4, 2, 1, 0, 5, 8, 6, 7};
    std::vector<Captioned> others;
    for (std::size_t i : kPositionsInTabOrder)
        others.push_back({form.positions[i], form.positionsHeading});
    others.insert(others.end(), {{form.drawButton, form.controlsFrame},
                                 {form.undoButton, form.controlsFrame},
                                 {form.clearButton, form.controlsFrame},
                                 {form.randomButton, form.controlsFrame},
                                 {form.stopButton, nullptr}});
    for (const Captioned &c : others) {
        m_captioned.push_back(c);
        m_order.push_back(c.button);
    }
}

// Tab goes round the tab strip, the controls of the page in front in reading
// order (the field map's order, then the default positions on the last
// page), then DRAW, UNDO, CLEAR, RANDOM and the stop button. The scroll bars
// take the focus by Tab and by a click, as those of classic windows do; the
// tab strip only by Tab, so that a click on a page leaves the focus where it
// is.
void PanelAccessibility::setUpFocus()
{
    for (const Slider &s : m_sliders) {
        s.slider->setFocusPolicy(Qt::StrongFocus);
        if (s.slider->orientation() == Qt::Horizontal)
            s.slider->installEventFilter(this);
    }
    m_tabs->setFocusPolicy(Qt::TabFocus);
    m_drawButton->installEventFilter(this);
    // The style draws no focus on a scroll bar; a frame around the focused one
    // shows where the keys go.
    auto *frame = new QFocusFrame(m_tabs);
    frame->hide();
    connect(qApp, &QApplication::focusChanged, frame, [this, frame](QWidget *, QWidget *now) {
        const bool slider = std::any_of(m_sliders.begin(), m_sliders.end(),
                                        [now](const Slider &s) { return s.slider == now; });
        frame->setWidget(slider ? now : nullptr);
    });
    // The mode buttons are push buttons of an exclusive group: one of them is
    // selected, so they are option buttons, not check boxes (the group keeps
    // deciding; this only tells Qt what they are).
    for (const Captioned &c : m_captioned)
        if (c.button->isCheckable() && c.button->group() && c.button->group()->exclusive())
            c.button->setAutoExclusive(true);

    for (std::size_t i = 1; i < m_order.size(); ++i)
        QWidget::setTabOrder(m_order[i - 1], m_order[i]);
}

// Ctrl+Tab and Ctrl+Shift+Tab turn the page from anywhere in the window, as
// in tab widgets, and put the focus on the tab strip so that the new page is
// announced and Tab goes on into it.
void PanelAccessibility::setUpShortcuts(QWidget *window)
{
    const auto turn = [this](int step) {
        if (!m_tabs->isVisible() || !m_tabs->isEnabled())
            return;
        // The focus first: a focused control on the page going away would
        // hand it on to the next one, to be announced in passing.
        m_tabs->setFocus(Qt::ShortcutFocusReason);
        m_tabs->stepPage(step);
    };
    auto *next = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), window);
    connect(next, &QShortcut::activated, this, [turn] { turn(1); });
    // Declared with Tab, not Backtab. X sends Shift+Tab as Backtab, but what
    // Qt's X key mapper offers the shortcuts is Tab with the modifiers held,
    // and Qt tries Backtab with Shift as Tab with Shift too: this sequence
    // matches on every platform, Ctrl+Shift+Backtab never under X.
    auto *previous = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), window);
    connect(previous, &QShortcut::activated, this, [turn] { turn(-1); });
}

bool PanelAccessibility::eventFilter(QObject *watched, QEvent *event)
{
    // Enter, of the main keys or the keypad, on the focused DRAW draws, as
    // the space bar does: once a press (a held key repeats nothing), and
    // never while DRAW is disabled. A push button outside a dialog takes no
    // Enter of its own.
    if (watched == m_drawButton && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        Qt::KeyboardModifiers modifiers = key->modifiers();
        modifiers.setFlag(Qt::KeypadModifier, false);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            modifiers == Qt::NoModifier) {
            if (!key->isAutoRepeat() && m_drawButton->isEnabled())
                m_drawButton->click();
            return true;
        }
    }
    // Qt turns the Left and Right keys of a horizontal scroll bar round (its
    // controls are inverted for the wheel's sake); they move the thumb the
    // way they point, as the page keys and the wheel do.
    auto *bar = qobject_cast<QScrollBar *>(watched);
    if (bar && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->modifiers() == Qt::NoModifier &&
            (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right)) {
            bar->triggerAction(key->key() == Qt::Key_Right ? QAbstractSlider::SliderSingleStepAdd
                                                           : QAbstractSlider::SliderSingleStepSub);
            return true;
        }
    }
    // Qt announces the tab control itself as focused; the current tab is
    // announced after it, once the focus change is complete.
    if (watched == m_tabs && event->type() == QEvent::FocusOut)
        m_focusAnnounced = -1;
    if (watched == m_tabs && event->type() == QEvent::FocusIn)
        QMetaObject::invokeMethod(
            this, [this] { announceTab(false, true); }, Qt::QueuedConnection);
    return QObject::eventFilter(watched, event);
}

void PanelAccessibility::announceTab(bool selection, bool focus)
{
    if (!QAccessible::isActive())
        return;
    auto *control =
        dynamic_cast<TabControlInterface *>(QAccessible::queryAccessibleInterface(m_tabs));
    if (!control)
        return;
    QAccessibleInterface *tab = control->list()->tab(m_tabs->currentIndex());
    if (!tab)
        return;
    if (selection) {
        QAccessible::State selected;
        selected.selected = true;
        QAccessibleStateChangeEvent change(tab, selected);
        QAccessible::updateAccessibility(&change);
        QAccessibleEvent selectionEvent(tab, QAccessible::Selection);
        QAccessible::updateAccessibility(&selectionEvent);
    }
    // Once for each tab that takes the focus.
    const int index = m_tabs->currentIndex();
    if (focus && m_tabs->hasFocus() && index != m_focusAnnounced) {
        m_focusAnnounced = index;
        QAccessibleEvent focused(tab, QAccessible::Focus);
        QAccessible::updateAccessibility(&focused);
    }
}

void PanelAccessibility::refresh()
{
    for (const Slider &s : m_sliders) {
        QString name = captionOf(s.heading);
        if (s.word)
            name += QLatin1Char(' ') + captionOf(s.word);
        name = spoken(name);
        setName(s.slider, name);
        setDescription(s.slider, name + QStringLiteral(": ") + s.value->text());
    }
    // A caption that reads as it stands is left to Qt, which reads it live
    // from the button and announces each change of it.
    for (const Captioned &c : m_captioned) {
        const QString shown = withoutMnemonic(c.button->text());
        const QString name = spoken(shown);
        setName(c.button, name == shown ? QString() : name);
        setDescription(c.button, describe(name, c.heading, c.button->toolTip()));
    }
    for (const Swatch &s : m_swatches) {
        const QString name = s.heading ? spoken(captionOf(s.heading)) : s.name;
        setName(s.button, name);
        setDescription(s.button,
                       describe(name + QStringLiteral(": ") + colourText(buttonColour(s.button)),
                                nullptr, s.button->toolTip()));
    }
    for (int i = 0; i < m_tabs->count(); ++i)
        setName(m_tabs->widget(i), spoken(m_tabs->widget(i)->windowTitle()));
    setName(m_tabs, QStringLiteral("Settings"));
    setName(m_canvas, QStringLiteral("Drawing"));
    setDescription(m_canvas, QStringLiteral("The design canvas"));
}

} // namespace rsx
