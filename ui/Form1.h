#pragma once

#include "DesignCanvas.h"
#include "DesignParameters.h"
#include "Dialogs.h"
#include "FieldWidgets.h"
#include "HelpWindow.h"
#include "HistoryStore.h"
#include "HistoryWindow.h"
#include "PanelModel.h"
#include "RandomSource.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

class QDragEnterEvent;
class QDropEvent;
class QLabel;
class QMimeData;
class QPushButton;
class QScrollBar;
class QTimer;
class QWidget;

namespace Ui {
class Form1;
}

namespace rsx {

class DrawTarget;
class SessionKeeper;
class PanelAccessibility;
class LargeViewWindow;
class PanelWidgets;
class PreviewController;

// The main window: the canvas, the six tab pages of settings, the DRAW, UNDO,
// CLEAR and RANDOM buttons, the hidden stop button and progress bar, and the
// menus. The settings are the panel model's (panel()), which the tab pages'
// widgets mirror. Benchmarks and tests work through the interface below;
// the class is split by topic over several files (Form1_*.cpp).
class Form1 : public QMainWindow {
    Q_OBJECT

public:
    explicit Form1(QWidget *parent = nullptr);
    ~Form1() override;

    // ---- Settings ----------------------------------------------------------
    // Every control of the six tab pages, with its rules.
    PanelModel &panel() { return m_panel; }
    const PanelModel &panel() const { return m_panel; }
    // Every design setting as the panel shows it now; backcolour is the
    // canvas's own background colour, not the swatch.
    // The background is the canvas's own colour, read from the canvas.
    DesignParameters readParameters() const;
    FieldValue readField(Field field) const;
    // Writes the value into the field's controls as code would, so the
    // control's handler runs when the value changes, and a slider's label
    // shows it. The background colour changes the canvas as the background
    // command does. False, with nothing changed, when a slider cannot take
    // the value now; fieldRange() says what it takes.
    bool applyField(Field field, const FieldValue &value);
    // The values a slider takes at this moment (the small wheel stays below
    // the large one).
    std::pair<int, int> fieldRange(Field field) const { return m_panel.range(field); }

    // ---- Canvas ------------------------------------------------------------
    DesignCanvas &canvas() { return m_canvas; }
    const DesignCanvas &canvas() const { return m_canvas; }
    // Repaints the part of the canvas view that changed since the last call.
    // Also done whenever the event loop goes idle.
    void refreshCanvas();
    // A new background colour: the canvas and its swatch take it, and the
    // canvas is cleared with the step before it kept for UNDO.
    void changeBackground(ColourValue colour);
    // Keeps the picture for UNDO, enables UNDO and clears the canvas.
    void clearWithUndo();
    // The undo snapshot: taken before a change, put back by UNDO.
    void takesnapshot();
    void restoresnapshot();
    const CanvasImage &undoSnapshot() const { return m_undoSnapshot; }

    // ---- Drawing state -----------------------------------------------------
    // A run is in progress, including while it lets events through.
    bool isDrawing() const { return m_drawing; }
    // A stop command has asked the run to end at its next curve.
    bool stopRequested() const { return m_stopRequested; }
    // The drawing mode text, set by the mode buttons and by Load.
    const std::string &drawingMode() const { return m_panel.drawingMode(); }
    // While set, every run draws into `target` as well as onto the canvas
    // (rosetrix-render --trace); nullptr ends that. It must outlive its use.
    void setTraceTarget(DrawTarget *target) { m_traceTarget = target; }
    // True once Quit has been answered Yes: the program is ending.
    bool isQuitting() const { return m_quitting; }

    // ---- Dialogs -----------------------------------------------------------
    // Every message box and standard dialog goes through this seam. nullptr
    // goes back to the real Qt dialogs. The seam must outlive its use.
    void setDialogs(Dialogs *dialogs);
    Dialogs &dialogs() { return *m_dialogs; }
    // CommonDialog1, the shared colour and file dialog.
    CommonDialog &commonDialog() { return m_commonDialog; }
    MsgAnswer ask(const QString &prompt, const QString &title, MsgButtons buttons, MsgIcon icon,
                  MsgAnswer defaultButton);
    // The random source of RANDOM; nullptr goes back to the window's own.
    void setRandomSource(RandomSource *source) { m_random = source ? source : &m_ownRandom; }

    // ---- Commands: what the menu entries and buttons run --------------------
    void drawdesign();         // DRAW
    void stopDrawing();        // the stop button and Stop menu entry
    void undoClicked();        // UNDO and Edit > Undo
    void clearButtonClicked(); // CLEAR
    void clearMenuClicked();   // File > Clear
    void backgroundClicked();  // the background swatch
    void copyToClipboard();    // Edit > Copy design to clipboard
    // Form1_Share.cpp: the design as one line of text and back.
    void copyDesignText(); // Edit > Copy design as text
    void pasteDesign();    // Edit > Paste design: from the clipboard's text
    // Load the design `text` holds anywhere in it, as Load loads a file.
    void loadDesignText(const QString &text);
    // The .rsx text Save would write now; exported pictures carry it.
    std::string designFileText() const;
    void saveBitmap();   // File > Save design as bitmap
    void exportSvg();    // File > Export design as SVG
    void exportPng();    // File > Export design as PNG
    void exportPdf();    // File > Export design as PDF
    void printDesign();  // File > Print
    void printPreview(); // File > Print Preview
    void loadDesign();   // File > Design parameters > Load
    // Load with the file already named (command line, drop, Recent designs,
    // Open example): everything after the dialog, with the same messages.
    void loadDesignFile(const QString &path);
    void saveDesign();          // File > Design parameters > Save
    void quitClicked();         // File > Quit
    void resetClicked();        // Edit > Reset ALL parameters
    void resetColoursClicked(); // Edit > Reset colours
    void randomClicked();       // RANDOM
    void showAbout();           // Help > About
    void showInstructions();    // Help > Instructions F1: the help window

    // Any still picture but the bitmap, with its options asked first.
    void exportPicture(ExportFormat format);
    // File > Export animation: the frames are encoded on a worker thread
    // while a progress dialog offers Cancel; the window keeps repainting.
    void exportAnimation();

    // ---- Desktop: recent designs, examples, dropped files --------------------
    // The desktop program keeps the recent designs and the file dialogs'
    // folder between runs (ui/Settings.h). Off by default: the renderer,
    // the benchmarks and tests that do not ask for it leave them alone.
    void setKeepsHistory(bool keeps);
    bool keepsHistory() const { return m_keepsHistory; }
    // Newest first, at most kRecentDesigns, kept between runs.
    static constexpr int kRecentDesigns = 8;
    QStringList recentDesigns() const;
    // A design loaded or saved: to the front of the list.
    void rememberDesign(const QString &path);
    // File > Recent designs > an entry; a file that has gone leaves the list
    // with a message.
    void openRecentDesign(const QString &path);
    void clearRecentDesigns();
    // The folder of the shipped examples: installed, else the source tree's.
    static QString examplesFolder();
    // "three-colour-rose.rsx" shows as "Three colour rose".
    static QString exampleCaption(const QString &fileName);
    // The one .rsx file or picture (.png, .svg, .pdf) `data` carries, or "".
    static QString droppedDesign(const QMimeData *data);
    // The help window while it is open (tests look at it).
    HelpWindow *helpWindow() const { return m_helpWindow; }

    // ---- History: every step that changed the canvas (Form1_History.cpp) --
    HistoryStore &history() { return m_history; }
    // View > History: the window of steps beside this one.
    void showHistory();
    HistoryWindow *historyWindow() const { return m_historyWindow; }
    // The canvas as it was after step `index`; the canvas before is kept
    // for UNDO, as the canvas commands keep it.
    void goToHistoryStep(int index);
    void historyBack();
    void historyForward();
    // "Use this design": the panel takes the settings that drew step
    // `index`, as Load takes a file's but without its background question.
    // False for a step that is not a DRAW.
    bool useHistoryDesign(int index);
    // Keeps the session (canvas, history, settings) in the user's state
    // folder after each step, and offers at once the one a crash left.
    // Off by default: the renderer and the tests leave that folder alone.
    void setKeepsSession(bool keeps);
    SessionKeeper *sessionKeeper() const { return m_session.get(); }
    // "Rosetrix cannot keep this drawing for recovery: <reason>" while the
    // session cannot be written, in the status bar and the History window
    // until a write works again (tried at each step and every
    // kSessionRetryMs); empty while it is kept.
    const QString &sessionProblem() const { return m_sessionProblem; }
    static constexpr int kSessionRetryMs = 15000;

    // ---- Preview -----------------------------------------------------------
    // View > Preview next design, on or off.
    void setPreviewShown(bool on);
    // View > Preview next design is on (kept between runs; off at first).
    bool previewShown() const;
    // A preview of the settings as they are now is on its way (or shown):
    // the window is idle and the preview is on.
    bool previewUpToDate() const;

    // The pointer over the window's own surface at start (a small square in a
    // square); the run and Stop set others with setCursor().
    static QCursor iconPointer();

    // Buttons drawn in a colour of the program's choosing. The ColourValue is
    // kept in the button, so reading it back is exact.
    static void setButtonColour(QPushButton *button, ColourValue colour);
    static ColourValue buttonColour(const QPushButton *button);

    // Tests only: the form's widgets, for checks that must look at a control.
    Ui::Form1 &testUi() { return *ui; }
    std::array<QPushButton *, 5> testSwatches() const { return swatches(); }
    // The preview of the next DRAW (View menu).
    PreviewController &preview() { return *m_preview; }

    // View > Large view: opens the large view (or brings it to the front).
    void showLargeView();
    // The large view while it is open.
    LargeViewWindow *largeView() const;

signals:
    // The canvas view was brought up to date (refreshCanvas): between the
    // curves of a run and whenever the event loop goes idle.
    void canvasRefreshed();

protected:
    void closeEvent(QCloseEvent *event) override;
    // Form1_Desktop.cpp: a .rsx file or a picture dropped on the window loads.
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    class RunHost;   // Form1_Draw.cpp: the drawing run's host
    class LoadSteps; // Form1_File.cpp: what Load asks of the window

    // Form1.cpp
    void applyFontSizes();
    void applyButtonColours();
    void wireCommands();
    void startUp();
    void focusDraw(); // only while DRAW is enabled (during a run it is not)
    std::array<QPushButton *, 5> swatches() const;
    // The width of the progress bar in the window's horizontal unit
    // (0.9937496 twip); its left end stays.
    void setProgressWidth(float width);
    void paletteClicked(int index);
    // The panel changed: the preview follows (and whatever else watches it).
    void panelChanged();

    // Names and descriptions for screen readers follow each change.
    void wireAccessibility();

    // Form1_Export.cpp: the File menu's export entries, from the table of
    // formats.
    void wireExports();
    // Form1_Desktop.cpp
    void wireDesktop();
    void fillRecentMenu();
    void fillExamplesMenu();
    // Form1_Preview.cpp
    void wirePreview();
    // Form1_History.cpp
    void wireHistory();
    void recordStep(StepKind kind, const QString &description = QString(),
                    std::string design = std::string());
    void showHistoryStep(int index); // no snapshot, no recording
    void saveSession();
    void offerSessionBack();
    void startKeepingSession(const QString &folder);
    void followSessionProblem(); // the keeper's problem, to the screen
    // Form1_LargeView.cpp
    void wireLargeView();
    void exportLargeView();

    const std::unique_ptr<Ui::Form1> ui;
    PanelModel m_panel;
    PanelWidgets *m_panelWidgets = nullptr;
    // Names and descriptions for screen readers, refreshed after each change
    // of the panel.
    PanelAccessibility *m_accessibility = nullptr;

    // Set by the stop commands; the run ends at its next curve and clears it.
    bool m_stopRequested = false;
    CanvasImage m_undoSnapshot;
    // The export options last chosen for each format, while the program
    // runs; the animations share theirs (and GIF is the first choice).
    std::map<ExportFormat, ExportChoices> m_exportChoices;
    ExportChoices m_animationChoices{ExportFormat::Gif};
    DesignCanvas m_canvas;
    std::unique_ptr<QtDialogs> m_qtDialogs = std::make_unique<QtDialogs>(this);
    Dialogs *m_dialogs = m_qtDialogs.get();
    CommonDialog m_commonDialog{m_dialogs};
    RandomSource m_ownRandom;
    RandomSource *m_random = &m_ownRandom;
    bool m_quitting = false;
    // Form1_Draw.cpp
    DrawTarget *m_traceTarget = nullptr;
    bool m_drawing = false;
    // Form1_Help.cpp
    QPointer<HelpWindow> m_helpWindow;
    // Form1_LargeView.cpp
    QPointer<LargeViewWindow> m_largeView;
    // Form1_Desktop.cpp
    bool m_keepsHistory = false;
    // Form1_History.cpp
    HistoryStore m_history;
    QPointer<HistoryWindow> m_historyWindow;
    QAction *m_historyBackAction = nullptr;
    QAction *m_historyForwardAction = nullptr;
    std::unique_ptr<SessionKeeper> m_session;
    QString m_sessionProblem;
    QTimer *m_sessionRetry = nullptr;
    QLabel *m_sessionNote = nullptr;   // in the status bar, made when first needed
    bool m_loadingDesign = false;      // a Load is applying its values
    bool m_loadTookBackground = false; // and its background was accepted
    // Last member: its worker thread is stopped and joined first.
    std::unique_ptr<PreviewController> m_preview;
};

} // namespace rsx
