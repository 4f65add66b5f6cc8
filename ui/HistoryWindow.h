#pragma once

#include <QHash>
#include <QIcon>
#include <QWidget>

#include <cstdint>

class QLabel;
class QListWidget;
class QPushButton;

namespace rsx {

class DesignDocument;

// View > History: every step that changed the canvas, newest last, each
// with its thumbnail, time and what it was. Selecting a step shows the
// canvas as it was after it; "Back" and "Forward" walk the steps and "Use
// this design" puts a drawing's settings back on the panel. A window of its
// own beside the main window, not modal.
class HistoryWindow : public QWidget {
    Q_OBJECT

public:
    // A window of its own over `parent` (the main window).
    HistoryWindow(DesignDocument &document, QWidget *parent);

    // Follows the history: called after each change of it.
    void refresh();
    // Follows the document's sessionProblem(): a line above the steps while
    // the session cannot be kept.
    void refreshSessionNote();
    // Beside `main` on whichever side has room, over it where neither has,
    // and wholly inside the available part of its screen, made smaller if
    // the screen is.
    void placeBeside(const QWidget &main);

    // Tests look at these.
    QListWidget *list() const { return m_list; }
    QLabel *droppedNote() const { return m_dropped; }
    QLabel *sessionNote() const { return m_session; }
    QPushButton *useDesignButton() const { return m_useDesign; }
    QPushButton *backButton() const { return m_back; }
    QPushButton *forwardButton() const { return m_forward; }

private:
    void rowChosen(int row);
    void updateButtons();

    DesignDocument &m_document;
    QLabel *m_session = nullptr;
    QLabel *m_dropped = nullptr;
    QListWidget *m_list = nullptr;
    QPushButton *m_back = nullptr;
    QPushButton *m_forward = nullptr;
    QPushButton *m_useDesign = nullptr;
    // A step's thumbnail becomes an icon once.
    QHash<quint64, QIcon> m_icons;
};

} // namespace rsx
