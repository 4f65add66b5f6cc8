#pragma once

#include "DesignExtras.h"

#include <QDialog>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;

namespace rsx {

class DesignDocument;
class KitPicture;

// View > More Settings: the settings beyond the classic panel, beside the
// main window and not modal. The fixed piece the wheel rolls along (its form
// and the settings that form takes), the pieces of a toy kit chosen by their
// teeth, the colour along the curve, and whether RANDOM picks a piece too;
// the kit picture shows the piece, the wheel and the pen as they are now.
// Every control writes the document at once (the kit's sliders through the
// panel's rules) and shows what the document holds after any change, also
// one made elsewhere (Load, Reset ALL, RANDOM, UNDO of a Load).
class MoreSettingsWindow : public QDialog {
    Q_OBJECT

public:
    // The SVG file Open Path reads, asked of the person; nullopt when
    // cancelled.
    using PathQuestion = std::function<std::optional<QString>()>;

    MoreSettingsWindow(DesignDocument &document, PathQuestion askPath, QWidget *parent);

    // The piece's settings after its form, in the order the window shows them.
    enum class PieceSetting { Straight, Aspect, Sides, Roundness, Pull, Turn };
    static constexpr int kPieceSettings = 6;

    // Reads the outline of `file` (an SVG: the first path that makes a
    // piece) for a Path piece; a file or path that cannot be used is refused
    // with its message through the document's questions and changes
    // nothing. True when the piece took it.
    bool openPath(const QString &file);

    // Whether RANDOM picks a piece too, kept between runs.
    static bool randomPicksPiece();
    static void setRandomPicksPiece(bool picks);

    // Tests look at these.
    QComboBox *formBox() const { return m_form; }
    QSlider *slider(PieceSetting s) const { return m_rows[index(s)].slider; }
    QSpinBox *spinBox(PieceSetting s) const { return m_rows[index(s)].spin; }
    QPushButton *openPathButton() const { return m_openPath; }
    QComboBox *kitFixedBox() const { return m_kitFixed; }
    QComboBox *kitWheelBox() const { return m_kitWheel; }
    QSpinBox *kitHoleBox() const { return m_kitHole; }
    QPushButton *kitUseButton() const { return m_kitUse; }
    QComboBox *flowByBox() const { return m_flowBy; }
    QComboBox *flowColoursBox() const { return m_flowColours; }
    QComboBox *flowShapeBox() const { return m_flowShape; }
    QSpinBox *flowRepeatsBox() const { return m_flowRepeats; }
    QSpinBox *flowPensBox() const { return m_flowPens; }
    QCheckBox *randomPieceBox() const { return m_randomPiece; }
    KitPicture *picture() const { return m_picture; }
    // The order Tab takes through the window.
    const std::vector<QWidget *> &tabOrder() const { return m_order; }

private:
    struct Row {
        QLabel *label = nullptr;
        QSlider *slider = nullptr;
        QSpinBox *spin = nullptr;
        int PieceSettings::*member = nullptr;
    };
    static std::size_t index(PieceSetting s) { return static_cast<std::size_t>(s); }

    QWidget *buildPiece();
    QWidget *buildKit();
    QWidget *buildFlow();
    void setUpOrder();

    // The document's extras with one change.
    void setPiece(const PieceSettings &piece);
    void setFlow(const ColourFlow &flow);
    void formChosen(int row);
    void rowChanged(std::size_t row, int value);
    void flowChanged();
    void choosePath();
    void useKit();
    void kitWheelChosen();

    // Shows what the document holds, with the controls' signals blocked.
    void follow();

    DesignDocument &m_document;
    PathQuestion m_askPath;
    QComboBox *m_form = nullptr;
    std::array<Row, kPieceSettings> m_rows{};
    QPushButton *m_openPath = nullptr;
    QLabel *m_pathName = nullptr;
    QComboBox *m_kitFixed = nullptr;
    QComboBox *m_kitWheel = nullptr;
    QSpinBox *m_kitHole = nullptr;
    QPushButton *m_kitUse = nullptr;
    QComboBox *m_flowBy = nullptr;
    QComboBox *m_flowColours = nullptr;
    QComboBox *m_flowShape = nullptr;
    QSpinBox *m_flowRepeats = nullptr;
    QSpinBox *m_flowPens = nullptr;
    QCheckBox *m_randomPiece = nullptr;
    QPushButton *m_close = nullptr;
    KitPicture *m_picture = nullptr;
    std::vector<QWidget *> m_order;
};

} // namespace rsx
