#pragma once

#include "DesignDocument.h"
#include "Dialogs.h"
#include "FieldWidgets.h"
#include "HelpWindow.h"
#include "HistoryWindow.h"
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
class QWidget;

namespace Ui {
class Form1;
}

namespace rsx {

class PanelAccessibility;
class LargeViewWindow;
class MoreSettingsWindow;
class PanelWidgets;
class PreviewController;

// The main window: the canvas, the six tab pages of settings, the DRAW, UNDO,
// CLEAR and RANDOM buttons, the hidden stop button and progress bar, and the
// menus. It is a view of its design document (document()), whose settings
// the tab pages' widgets mirror, and its commands act on it. The class is
// split by topic over several files (Form1_*.cpp).
class Form1 : public QMainWindow {
    Q_OBJECT

public:
    explicit Form1(QWidget *parent = nullptr);
    ~Form1() override;

    // ---- The document ------------------------------------------------------
    // The design session the window shows and its commands act on: the
    // settings, the canvas, UNDO, the run, the history and the session.
    DesignDocument &document() { return m_document; }
    const DesignDocument &document() const { return m_document; }
    // Repaints the part of the canvas view that changed since the last call.
    // Also done whenever the event loop goes idle.
    void refreshCanvas();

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
    void saveBitmap();   // File > Save design as bitmap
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
    // View > History: the window of steps beside this one.
    void showHistory();
    HistoryWindow *historyWindow() const { return m_historyWindow; }
    // Keeps the session (canvas, history, settings) in the user's state
    // folder after each step, and offers at once the one a crash left.
    // Off by default: the renderer and the tests leave that folder alone.
    void setKeepsSession(bool keeps);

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

    // Tests only: the form's widgets, for checks that must look at a control.
    Ui::Form1 &testUi() { return *ui; }
    std::array<QPushButton *, 5> testSwatches() const { return swatches(); }
    // The preview of the next DRAW (View menu).
    PreviewController &preview() { return *m_preview; }

    // View > Large view: opens the large view (or brings it to the front).
    void showLargeView();
    // The large view while it is open.
    LargeViewWindow *largeView() const;

    // View > More Settings (Form1_MoreSettings.cpp): the settings beyond
    // the classic panel in a window beside this one.
    void showMoreSettings();
    MoreSettingsWindow *moreSettings() const;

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

    // Form1_File.cpp: Load, Save and the entry naming the last file.
    void wireFiles();
    // Form1_Export.cpp: the File menu's export entries, from the table of
    // formats.
    void wireExports();
    // Form1_Desktop.cpp
    void wireDesktop();
    void fillRecentMenu();
    void fillExamplesMenu();
    // Form1_Preview.cpp
    void wirePreview();
    // Form1_Draw.cpp: what the document's run means for the window.
    void wireRun();
    void runPhase(RunPhase phase);
    void runProgress(double done, double total);
    void setRunButtons(bool enabled);
    void setStopMenu(bool enabled);
    // Form1_History.cpp
    void wireHistory();
    void followDocument(DesignDocument::Changes what);
    void followSessionProblem(); // the document's problem, to the screen
    // Form1_LargeView.cpp
    void wireLargeView();
    void exportLargeView();
    // Form1_MoreSettings.cpp
    void wireMoreSettings();
    // The CHANGE page's options that mean nothing on the piece are disabled
    // with their tip, on top of the panel's own rules.
    void followPieceOptions();

    const std::unique_ptr<Ui::Form1> ui;
    PanelModel m_panel;
    PanelWidgets *m_panelWidgets = nullptr;
    // Names and descriptions for screen readers, refreshed after each change
    // of the panel.
    PanelAccessibility *m_accessibility = nullptr;

    // The export options last chosen for each format, while the program
    // runs; the animations share theirs (and GIF is the first choice).
    std::map<ExportFormat, ExportChoices> m_exportChoices;
    ExportChoices m_animationChoices{ExportFormat::Gif};
    std::unique_ptr<QtDialogs> m_qtDialogs = std::make_unique<QtDialogs>(this);
    Dialogs *m_dialogs = m_qtDialogs.get();
    DesignDocument m_document{*m_dialogs};
    CommonDialog m_commonDialog{m_dialogs};
    RandomSource m_ownRandom;
    RandomSource *m_random = &m_ownRandom;
    // Form1_Help.cpp
    QPointer<HelpWindow> m_helpWindow;
    // Form1_LargeView.cpp
    QPointer<LargeViewWindow> m_largeView;
    // Form1_MoreSettings.cpp
    QPointer<MoreSettingsWindow> m_moreSettings;
    // Form1_Desktop.cpp
    bool m_keepsHistory = false;
    // Form1_History.cpp
    QPointer<HistoryWindow> m_historyWindow;
    QAction *m_historyBackAction = nullptr;
    QAction *m_historyForwardAction = nullptr;
    QString m_sessionProblem;        // as the window shows it now
    QLabel *m_sessionNote = nullptr; // in the status bar, made when first needed
    // Last member: its worker thread is stopped and joined first.
    std::unique_ptr<PreviewController> m_preview;
};

} // namespace rsx
