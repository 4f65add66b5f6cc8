#pragma once

#include "DesignCanvas.h"
#include "DesignParameters.h"
#include "Dialogs.h"
#include "RandomSource.h"

#include <QMainWindow>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class QLabel;
class QPushButton;
class QScrollBar;
class QWidget;

namespace Ui {
class Form1;
}

namespace rsx {

// The main window: the canvas, the six tab pages of settings, the DRAW, UNDO,
// CLEAR and RANDOM buttons, the hidden stop button and progress bar, and the
// menus. The settings are what the controls show; readParameters() collects
// them. The class is split by topic over several files (Form1_*.cpp).
class Form1 : public QMainWindow {
    Q_OBJECT

public:
    explicit Form1(QWidget *parent = nullptr);
    ~Form1() override;

    // ---- Controls --------------------------------------------------------
    // Every control and menu entry by its name (include "ui_Form1.h").
    const std::unique_ptr<Ui::Form1> ui;
    // The default-position buttons defaultPositionButtons(0) .. defaultPositionButtons(8).
    std::array<QPushButton *, 9> defaultPositionButtons{};

    // ---- Window variables ------------------------------------------------
    // The drawing mode text, set by the mode buttons and by Load.
    std::string drawingmode = text::kLines;
    // The stop flag: 0 = go on; the stop commands set -1, the run clears it.
    std::int16_t g_cancel = 0;
    // The undo snapshot; see takesnapshot()/restoresnapshot().
    CanvasImage undosnapshot;

    // Read-only views of the window state.
    bool stopRequested() const { return g_cancel != 0; }
    const std::string &drawingMode() const { return drawingmode; }
    const CanvasImage &undoSnapshot() const { return undosnapshot; }
    // Tests only: the form's widgets, for checks that must look at a control.
    Ui::Form1 &testUi() { return *ui; }

    // ---- Canvas ----------------------------------------------------------
    // The one canvas of the program, owned by the window.
    DesignCanvas &canvas() { return m_canvas; }
    const DesignCanvas &canvas() const { return m_canvas; }
    // Repaints the part of canvasView that changed on the canvas since the last
    // call. Also done whenever the event loop goes idle.
    void refreshCanvas();

    // ---- Dialogs ---------------------------------------------------------
    // Every message box and standard dialog goes through this seam. nullptr
    // goes back to the real Qt dialogs. The seam must outlive its use.
    void setDialogs(Dialogs *dialogs);
    Dialogs &dialogs() { return *m_dialogs; }
    // CommonDialog1, the shared colour and file dialog.
    CommonDialog &commonDialog() { return CommonDialog1; }
    MsgAnswer ask(const QString &prompt, const QString &title, MsgButtons buttons, MsgIcon icon,
                  MsgAnswer defaultButton);

    // The random source of RANDOM; nullptr goes back to the window's own.
    void setRandomSource(RandomSource *source) { m_random = source ? source : &m_ownRandom; }

    // ---- Settings --------------------------------------------------------
    // Every design setting as the panel shows it now; backcolour is the
    // canvas's own background colour, not the swatch.
    DesignParameters readParameters() const;

    // Focus to DRAW, only while DRAW is enabled (during a run it is not).
    void focusDraw();

    // Buttons drawn in a colour of the program's choosing. The ColourValue is
    // kept in the button, so reading it back is exact.
    static void setButtonColour(QPushButton *button, ColourValue colour);
    static ColourValue buttonColour(const QPushButton *button);
    // The palette swatches paletteSwatch1, paletteSwatch2, paletteSwatch3, paletteSwatch4,
    // paletteSwatch5.
    std::array<QPushButton *, 5> swatches() const;

    // Sets the design-type caption of designTypeButton together with the diagram in
    // designTypeDiagram and the button's tool tip. A caption that is none of the three
    // types is drawn as an epicycloid, so it shows that diagram.
    void setDesignTypeCaption(const QString &caption);

    // The width of the progress bar progressBar in the window's horizontal unit
    // (0.9937496 twip); its left end stays.
    void setProgressWidth(float width);

    // The pointer over the window's own surface at start (a small square in a
    // square); the run and Stop set others with setCursor().
    static QCursor iconPointer();

    // True once Quit has been answered Yes: the program is ending.
    bool isQuitting() const { return m_quitting; }

    // ---- Form1_Commands.cpp: the window's own commands ---------------------
    void quitClicked();                       // menu Quit
    void resetClicked();                      // menu reset: Reset ALL parameters
    void resetColoursClicked();               // menu resetcol
    void randomClicked();                     // randomButton RANDOM
    void paletteClicked(QPushButton *swatch); // paletteSwatch1..9, paletteSwatch5

    // ---- Form1_Draw.cpp: the drawing run and Stop ---------------------------
    void drawdesign();  // drawButton DRAW
    void stopDrawing(); // stopButton and menu stopd
    // While set, every run draws into `target` as well as onto the canvas
    // (rosetrix-render --trace); nullptr ends that. It must outlive its use.
    void setTraceTarget(DrawTarget *target) { m_traceTarget = target; }
    // A run is in progress, including while it lets events through.
    bool isDrawing() const { return m_drawing; }

    // ---- Form1_Canvas.cpp: undo and the canvas commands ---------------------
    void takesnapshot();
    void restoresnapshot();
    void undoClicked();        // undoButton and menu Undo
    void clearButtonClicked(); // clearButton
    void clearMenuClicked();   // menu Clear
    void backgroundClicked();  // backgroundSwatch
    // Form1_Export.cpp: the picture leaving the program.
    void copyToClipboard(); // menu copyclip
    void saveBitmap();      // menu saveiff
    void exportSvg();       // menu exportsvg
    void exportPng();       // menu exportpng

    // ---- Form1_File.cpp: the parameter file --------------------------------
    void loadDesign(); // menu load
    void saveDesign(); // menu save

    // ---- Form1_Help.cpp ------------------------------------------------------
    void showAbout(); // menu about

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // Form1.cpp
    void applyFontSizes();
    void applyButtonColours();
    void wireCommands();
    void startUp();

    // Form1_Interlocks.cpp
    void wireInterlocks();
    void sliderChanged(QScrollBar *slider, QLabel *label, bool repaintNow);
    void largeWheelChanged();
    void smallWheelChanged();
    void positionChanged(QScrollBar *slider, QLabel *label);
    void thicknessChanged();
    void drawingModeSelected(const char *mode, bool circleRadius, bool drawStyle);
    void setDrawStyleEnabled(bool enabled);
    bool anyAutomaticBox() const;
    void enableColourMode();
    void disableColourMode();
    void automaticBoxClicked();
    void rotateClicked();
    void stepBoxClicked(bool ticked, QScrollBar *slider, QLabel *heading, QLabel *label);
    void smallWheelBoxClicked();
    void positionBoxClicked(bool ticked, const std::array<QWidget *, 6> &group, QScrollBar *move,
                            QLabel *moveLabel);
    void designTypeClicked();
    void colourCountClicked();
    void defaultPositionClicked(int index);

    DesignCanvas m_canvas;
    std::unique_ptr<QtDialogs> m_qtDialogs = std::make_unique<QtDialogs>(this);
    Dialogs *m_dialogs = m_qtDialogs.get();
    CommonDialog CommonDialog1{m_dialogs};
    RandomSource m_ownRandom;
    RandomSource *m_random = &m_ownRandom;
    bool m_quitting = false;
    // Form1_Draw.cpp
    DrawTarget *m_traceTarget = nullptr;
    bool m_drawing = false;
};

} // namespace rsx
