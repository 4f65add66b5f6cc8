#pragma once

#include "DesignParameters.h"

#include <QString>

#include <array>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QPushButton;
class QScrollBar;
class QWidget;

namespace Ui {
class Form1;
}

namespace rsx {

class TabControl;

// The controls that show one design setting. Which members are set depends on
// the field's kind: a slider and its value label; a check box; a caption
// button; option buttons, one per text of the field (or per draw style); the
// palette swatches; the background swatch.
//
// The rest is what a screen reader and the Tab key need of them: the words
// on the form that name the controls (`heading`, a label or a group box's
// title, and beside a slider the `word` that completes its name: "SIZE"
// "large"), or a name of their own where no words on the form name them (the
// palette swatches are "Colour 1" to "Colour 5"), and the field's place in
// the order Tab takes through the panel.
struct FieldWidgets {
    QScrollBar *slider = nullptr;
    QLabel *label = nullptr;
    QCheckBox *box = nullptr;
    QPushButton *caption = nullptr;
    std::vector<QAbstractButton *> options;
    std::array<QPushButton *, 5> swatches{};
    QPushButton *swatch = nullptr;

    const QWidget *heading = nullptr;
    const QLabel *word = nullptr; // nullptr: the heading alone names a slider
    QString name;                 // the palette swatches': each adds its number
    int tabStop = -1;             // -1: none

    // The controls Tab stops on, in the order it takes them.
    std::vector<QWidget *> controls() const;
};

using FieldWidgetMap = std::array<FieldWidgets, kFieldCount>;

// The one map from field id to the window's controls, with their headings
// and their places in Tab's order.
FieldWidgetMap fieldWidgetMap(Ui::Form1 &ui);

// What the panel's widgets and its keyboard and screen-reader access take
// of the window: the settings' controls and the few other widgets they work
// on, and nothing else of the form.
struct PanelForm {
    FieldWidgetMap fields;
    // The words above a slider that are enabled with it (the panel's Heading
    // parts); nullptr for a field without.
    std::array<QLabel *, kFieldCount> headings{};
    // The design type's picture beside its caption button.
    QLabel *designTypeDiagram = nullptr;
    // The default position buttons, numbered as the panel numbers its
    // default positions, and the words above them.
    std::array<QPushButton *, 9> positions{};
    const QWidget *positionsHeading = nullptr;

    // The controls that are no setting.
    QPushButton *drawButton = nullptr;
    QPushButton *undoButton = nullptr;
    QPushButton *clearButton = nullptr;
    QPushButton *randomButton = nullptr;
    QPushButton *stopButton = nullptr;
    const QWidget *controlsFrame = nullptr; // names DRAW, UNDO, CLEAR and RANDOM
    TabControl *tabs = nullptr;
    QWidget *canvas = nullptr;
    QWidget *window = nullptr; // holds the window's shortcuts
};

// The one place that reads the form for the panel: the field map (checked,
// so this throws as checkFieldWidgetMap() does) and the widgets beside it.
PanelForm panelForm(Ui::Form1 &ui);

// The fields that have a place in Tab's order, in that order. Two fields may
// share their controls (the colour mode's option buttons).
std::vector<Field> fieldsInTabOrder(const FieldWidgetMap &map);

// The words a label or a group box shows; empty for any other widget.
QString captionOf(const QWidget *widget);

// Throws std::logic_error naming the first field of the table that has no
// control of its kind in `map`, no words to name its controls or no place in
// Tab's order, so that a setting can never be left out of the panel, of what
// a screen reader says or of the keyboard silently, whatever the build type.
void checkFieldWidgetMap(const FieldWidgetMap &map);

} // namespace rsx
