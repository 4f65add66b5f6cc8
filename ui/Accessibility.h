#pragma once

#include "FieldWidgets.h"

#include <QObject>
#include <QString>

#include <vector>

class QAbstractButton;
class QLabel;
class QPushButton;
class QScrollBar;
class QWidget;

namespace rsx {

class TabControl;

// Keyboard and screen-reader access to the main window's panel.
//
// Built once with the panel's part of the window's form, it sets the order
// Tab takes through the controls, lets the scroll bars take the focus, adds
// Ctrl+Tab and Ctrl+Shift+Tab for the pages, and names every control after
// its caption and value label. The settings' controls, their headings and
// their order come from the field map; the controls that are no setting (the
// default positions, the Controls buttons, Stop) come from the panel's form
// too, and their order is set here. The six page tabs, which the tab control
// only paints, become page tabs for assistive technology, and the canvas a
// graphic.
//
// refresh() recomputes every name and description from what the controls
// show now; the window calls it after each change it mirrors (a value set
// with the control's signals blocked included). It sets only what differs,
// so calling it again changes and announces nothing.
class PanelAccessibility : public QObject {
    Q_OBJECT

public:
    // `form.fields` is the map of the form's settings (checked already).
    explicit PanelAccessibility(const PanelForm &form, QObject *parent = nullptr);

    void refresh();

    // The order Tab takes through the window, the page controls among them
    // (a control on a hidden page, or a disabled one, is passed over).
    const std::vector<QWidget *> &tabOrder() const { return m_order; }

    // What a screen reader says for a caption: no underscores, no strokes or
    // dots drawn as a picture of a line ("Solid    ____" says "Solid").
    static QString spoken(const QString &caption);

    // Makes the tab control's tabs and the canvas known to assistive
    // technology. Done at program start; calling it again does nothing.
    static void installInterfaces();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A slider, the words above it that name it and the label showing its
    // value.
    struct Slider {
        QScrollBar *slider;
        const QWidget *heading;
        const QLabel *word; // nullptr: the heading alone names it
        const QLabel *value;
    };
    // A button or box named by its caption within a group under a heading.
    struct Captioned {
        QAbstractButton *button;
        const QWidget *heading; // a label or a group box's title
    };
    // A colour button: a name of its own and the colour it shows.
    struct Swatch {
        QPushButton *button;
        QString name;
        const QWidget *heading; // nullptr: the name alone
    };

    // The lists above and Tab's order, the field map's controls first.
    void collectControls(const PanelForm &form);
    void setUpFocus();
    void setUpShortcuts(QWidget *window);
    // The current tab is announced as selected (it has just changed) and as
    // focused (while the tab strip has the focus).
    void announceTab(bool selection, bool focus);

    TabControl *m_tabs;
    QPushButton *m_drawButton;
    QWidget *m_canvas;
    std::vector<Slider> m_sliders;
    std::vector<Captioned> m_captioned;
    std::vector<Swatch> m_swatches;
    std::vector<QWidget *> m_order;
    // The tab last announced as focused, -1 once the tab strip loses the
    // focus.
    int m_focusAnnounced = -1;
};

} // namespace rsx
