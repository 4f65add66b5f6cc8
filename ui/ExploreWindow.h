#pragma once

#include "JobRunner.h"
#include "Variations.h"

#include <QAbstractButton>
#include <QImage>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;

namespace rsx {

class DesignDocument;

// One place of the grid: its picture once drawn, a frame while it has the
// focus, its description as its name for screen readers.
class ExploreTile : public QAbstractButton {
    Q_OBJECT

public:
    ExploreTile(int index, QWidget *parent);

    int index() const { return m_index; }
    void setPicture(const QImage &picture);
    bool hasPicture() const { return !m_picture.isNull(); }
    void setEmpty(bool empty);
    QSize sizeHint() const override;

signals:
    // An arrow key: the focus moves by rows and columns.
    void moveRequested(int index, int rows, int columns);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    int m_index;
    QImage m_picture;
    bool m_empty = false;
};

// View > Explore: a grid of variations of the document's design, the design
// itself in the middle, the nearer ring changed a little and the outer one
// more. Choosing a tile (click, or arrow keys and Enter) makes it the
// document's design as Load takes a design and, when asked, draws it; the
// grid then forms around it. Back and Forward walk the grids seen.
//
// The grid and its pictures are made on a job runner of its own from a copy
// of the design, one request per grid (the centre drawn first, then the
// rings); a newer grid cancels the one still being made, so the window never
// waits.
class ExploreWindow : public QWidget {
    Q_OBJECT

public:
    // `draw` draws the document's design as DRAW does; called after a choice
    // when "Draw it" is ticked.
    ExploreWindow(DesignDocument &document, std::function<void()> draw, QWidget *parent);
    ~ExploreWindow() override;

    // A new grid around the document's design, with the options shown.
    void formAroundDocument();
    // The tile at `index` becomes the document's design.
    bool choose(int index);
    void back();
    void forward();
    void setSeed(std::uint64_t seed);
    std::uint64_t seed() const { return m_options.seed; }

    // Tests look at these.
    const VariationGrid &grid() const { return m_grid; }
    bool gridReady() const { return m_gridReady; }
    int tilesDrawn() const;
    ExploreTile *tile(int index) const;
    int tileCount() const { return int(m_tiles.size()); }
    QPushButton *backButton() const { return m_back; }
    QPushButton *forwardButton() const { return m_forward; }
    QLineEdit *seedEdit() const { return m_seedEdit; }
    QSpinBox *amountBox() const { return m_amount; }
    QCheckBox *lockBox(VaryGroup group) const;
    QCheckBox *drawBox() const { return m_draw; }
    QLabel *statusLine() const { return m_status; }
    // Requests made and pictures dropped because a newer grid came first.
    std::uint64_t requests() const { return m_requests; }

signals:
    // The grid's designs are known (the pictures follow).
    void gridFormed();
    // Every tile that has a design has its picture.
    void allTilesDrawn();

private:
    struct Seen {
        VaryBase base;
        VaryOptions options;
    };

    void optionsChanged();
    void showSeen(const Seen &seen);
    void request(const Seen &seen);
    void gridArrived(const VariationGrid &grid);
    void tileArrived(int index, const QImage &picture);
    void buildTiles(int size);
    void moveFocus(int index, int rows, int columns);
    void updateStatus();
    void updateButtons();
    void documentChanged();
    VaryOptions optionsShown() const;

    DesignDocument &m_document;
    std::function<void()> m_drawDesign;
    JobRunner m_runner{JobRunner::Priority::Low};

    QSpinBox *m_amount = nullptr;
    QComboBox *m_size = nullptr;
    QLineEdit *m_seedEdit = nullptr;
    QPushButton *m_another = nullptr;
    QPushButton *m_back = nullptr;
    QPushButton *m_forward = nullptr;
    QCheckBox *m_draw = nullptr;
    std::vector<std::pair<VaryGroup, QCheckBox *>> m_locks;
    QGridLayout *m_gridLayout = nullptr;
    QWidget *m_gridHolder = nullptr;
    std::vector<ExploreTile *> m_tiles;
    QLabel *m_status = nullptr;

    VaryOptions m_options;
    VariationGrid m_grid;
    bool m_gridReady = false;
    std::vector<Seen> m_seen;
    int m_at = -1;
    std::uint64_t m_requests = 0;
    bool m_choosing = false;
};

// The View menu's "Explore" (Ctrl+Shift+E) on `window`, opening the window
// over it; `draw` is the window's DRAW.
QAction *addExploreAction(QMenu &viewMenu, DesignDocument &document, QWidget &window,
                          std::function<void()> draw);

} // namespace rsx
