/*
 * Builds the Explore window: a 3×3 or 5×5 grid of variations around the document's design, with
 * controls for amount, tile count, seed and locked groups. Each change of options or design pushes
 * a Seen entry (base design plus options) onto a back/forward list at m_at and shows it. showSeen
 * resets the tiles and hands a job to m_runner, which draws the centre first, then makes the grid
 * and draws the rest ring by ring, delivering each result back. Choosing a tile puts its design
 * into the document, forms a grid around it and can draw it; m_choosing keeps the resulting change
 * signals from forming a second grid.
 */
#include "ExploreWindow.h"

#include "DesignDocument.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace rsx {

namespace {

// Pixels across a tile: the whole grid about 600 across.
int tileWidth(int size)
{
    // Grids of 5 or more get 128-pixel tiles (5 × 128 = 640), smaller ones 200 (3 × 200 = 600).
    return size >= 5 ? 128 : 200;
}

const char *lockLabel(VaryGroup group)
{
    switch (group) {
    case VaryGroup::Wheels:
        return "&Wheels and hole";
    case VaryGroup::Series:
        return "&Series";
    case VaryGroup::Colours:
        return "&Colours";
    case VaryGroup::Modes:
        return "&Modes";
    case VaryGroup::Position:
        return "&Position and moves";
    case VaryGroup::Piece:
        return "P&iece";
    }
    // Reached only for a value outside the enum; its box then has no label.
    return "";
}

// Ring 0 is the centre; every ring from 2 outwards reads the same.
QString ringWords(int ring)
{
    switch (ring) {
    case 0:
        return QStringLiteral("the design now");
    case 1:
        return QStringLiteral("a small change");
    default:
        return QStringLiteral("a larger change");
    }
}

} // namespace

// ---- A tile -------------------------------------------------------------------------

ExploreTile::ExploreTile(int index, QWidget *parent) : QAbstractButton(parent), m_index(index)
{
    setFocusPolicy(Qt::StrongFocus);
    setCheckable(false);
}

void ExploreTile::setPicture(const QImage &picture)
{
    m_picture = picture;
    update();
}

void ExploreTile::setEmpty(bool empty)
{
    m_empty = empty;
    // An empty tile is disabled, so neither a click nor Enter can choose it.
    setEnabled(!empty);
    update();
}

QSize ExploreTile::sizeHint() const
{
    // Reads the grid size the window stores on the holder; anything but 5 sizes as 3×3, and the 8
    // extra pixels leave room for the frame.
    const int w =
        tileWidth(parentWidget() && parentWidget()->property("gridSize").toInt() == 5 ? 5 : 3);
    return {w + 8, w + 8};
}

void ExploreTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect inner = rect().adjusted(4, 4, -4, -4);
    painter.fillRect(rect(), palette().window());
    if (!m_picture.isNull()) {
        const QSize fitted = m_picture.size().scaled(inner.size(), Qt::KeepAspectRatio);
        // The picture is scaled to fit the inner rectangle, keeping its aspect ratio, and centred:
        // a 200×100 picture in a 200×200 inner rectangle lands 50 pixels down.
        const QRect where(inner.center() - QPoint(fitted.width() / 2, fitted.height() / 2), fitted);
        painter.drawImage(where, m_picture);
    } else {
        painter.fillRect(inner, palette().base());
        painter.setPen(palette().color(QPalette::PlaceholderText));
        // A tile with no picture says no variation was found when empty, and shows an ellipsis
        // while its picture is still being made.
        painter.drawText(inner, Qt::AlignCenter | Qt::TextWordWrap,
                         m_empty ? QStringLiteral("No variation found") : QStringLiteral("…"));
    }
    // The focus shows as a thick frame in the highlight colour, the
    // design now as a thin one.
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 4));
        painter.drawRect(rect().adjusted(2, 2, -2, -2));
    } else if (property("centre").toBool()) {
        painter.setPen(QPen(palette().color(QPalette::Mid), 1, Qt::DashLine));
        painter.drawRect(rect().adjusted(1, 1, -2, -2));
    }
}

void ExploreTile::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        // The tile only asks the window to move the focus, giving rows then columns, each −1, 0 or
        // 1.
        emit moveRequested(m_index, 0, -1);
        return;
    case Qt::Key_Right:
        emit moveRequested(m_index, 0, 1);
        return;
    case Qt::Key_Up:
        emit moveRequested(m_index, -1, 0);
        return;
    case Qt::Key_Down:
        emit moveRequested(m_index, 1, 0);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A disabled, empty tile ignores Enter.
        if (isEnabled())
            click();
        return;
    default:
        // Other keys, Space among them, keep the button's own handling.
        QAbstractButton::keyPressEvent(event);
    }
}

// ---- The window ------------------------------------------------------------------------

ExploreWindow::ExploreWindow(DesignDocument &document, std::function<void()> draw, QWidget *parent)
    : QWidget(parent, Qt::Window), m_document(document), m_drawDesign(std::move(draw))
{
    setWindowTitle(QStringLiteral("Explore"));
    setObjectName(QStringLiteral("exploreWindow"));

    auto *top = new QHBoxLayout;
    auto *amountLabel = new QLabel(QStringLiteral("&Amount:"), this);
    m_amount = new QSpinBox(this);
    m_amount->setRange(VaryOptions::kMinAmount, VaryOptions::kMaxAmount);
    m_amount->setValue(m_options.amount);
    m_amount->setAccessibleName(QStringLiteral("Amount of change"));
    amountLabel->setBuddy(m_amount);
    auto *sizeLabel = new QLabel(QStringLiteral("&Tiles:"), this);
    m_size = new QComboBox(this);
    m_size->addItem(QStringLiteral("3 × 3"), 3);
    m_size->addItem(QStringLiteral("5 × 5"), 5);
    m_size->setAccessibleName(QStringLiteral("Tiles"));
    sizeLabel->setBuddy(m_size);
    auto *seedLabel = new QLabel(QStringLiteral("S&eed:"), this);
    m_seedEdit = new QLineEdit(this);
    // At most 19 digits, so every accepted text fits in 64 bits (nineteen nines is below 2^64) and
    // toULongLong succeeds.
    m_seedEdit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{1,19}")), m_seedEdit));
    m_seedEdit->setText(QString::number(m_options.seed));
    m_seedEdit->setAccessibleName(QStringLiteral("Seed"));
    // Room for 21 zero digits: the 19 a seed may have, with a margin.
    m_seedEdit->setMaximumWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 21);
    seedLabel->setBuddy(m_seedEdit);
    m_another = new QPushButton(QStringLiteral("A&nother"), this);
    m_another->setToolTip(QStringLiteral("The next seed: another grid around the same design"));
    m_back = new QPushButton(QStringLiteral("&Back"), this);
    m_forward = new QPushButton(QStringLiteral("&Forward"), this);
    m_back->setToolTip(QStringLiteral("The grid seen before"));
    m_forward->setToolTip(QStringLiteral("The grid seen after"));
    for (QWidget *w : std::initializer_list<QWidget *>{amountLabel, m_amount, sizeLabel, m_size,
                                                       seedLabel, m_seedEdit, m_another})
        top->addWidget(w);
    top->addStretch();
    top->addWidget(m_back);
    top->addWidget(m_forward);

    auto *locks = new QHBoxLayout;
    locks->addWidget(new QLabel(QStringLiteral("Keep:"), this));
    for (VaryGroup group : varyGroups()) {
        auto *box = new QCheckBox(QString::fromLatin1(lockLabel(group)), this);
        box->setObjectName(QStringLiteral("lock_") + QLatin1String(varyGroupName(group)));
        box->setToolTip(QStringLiteral("Ticked: the variations keep these settings"));
        locks->addWidget(box);
        // m_locks keeps the order of varyGroups(); lockBox, optionsShown and showSeen walk it.
        m_locks.emplace_back(group, box);
        // Each tick or untick forms a new grid at once.
        connect(box, &QCheckBox::toggled, this, &ExploreWindow::optionsChanged);
    }
    locks->addStretch();
    m_draw = new QCheckBox(QStringLiteral("&Draw the chosen design"), this);
    m_draw->setChecked(true);
    m_draw->setToolTip(QStringLiteral("A tile chosen is drawn on the canvas as DRAW draws"));
    locks->addWidget(m_draw);

    m_gridHolder = new QWidget(this);
    m_gridLayout = new QGridLayout(m_gridHolder);
    m_gridLayout->setSpacing(2);
    m_gridLayout->setContentsMargins(0, 0, 0, 0);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("exploreStatus"));
    m_status->setWordWrap(true);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(locks);
    layout->addWidget(m_gridHolder, 0, Qt::AlignHCenter);
    layout->addWidget(m_status);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_amount, &QSpinBox::editingFinished, this, [this] {
        // editingFinished also fires when the focus leaves; only a value that differs from the
        // shown grid's forms a new one.
        if (m_amount->value() != m_options.amount)
            optionsChanged();
    });
    connect(m_size, &QComboBox::currentIndexChanged, this, &ExploreWindow::optionsChanged);
    connect(m_seedEdit, &QLineEdit::editingFinished, this, [this] {
        bool ok = false;
        const std::uint64_t typed = m_seedEdit->text().toULongLong(&ok);
        // Text that does not parse, such as an emptied field, or an unchanged seed forms nothing.
        if (ok && typed != m_options.seed)
            optionsChanged();
    });
    connect(m_another, &QPushButton::clicked, this, [this] { setSeed(m_options.seed + 1); });
    connect(m_back, &QPushButton::clicked, this, &ExploreWindow::back);
    connect(m_forward, &QPushButton::clicked, this, &ExploreWindow::forward);

    // A design changed elsewhere (the panel, Load, the history): a grid
    // around it once the changes pause.
    auto *follow = new QTimer(this);
    follow->setSingleShot(true);
    // Each change restarts the 400 ms timer, so a burst of edits forms one grid, after the last.
    follow->setInterval(400);
    connect(follow, &QTimer::timeout, this, &ExploreWindow::documentChanged);
    connect(&m_document, &DesignDocument::changed, this, [this, follow](auto what) {
        // Changes made while a tile is taken or drawn are skipped, since choose forms its grid
        // itself; only settings, extras and background changes start the timer.
        if (!m_choosing &&
            (what & (DesignDocument::Change::Settings | DesignDocument::Change::Extras |
                     DesignDocument::Change::Background)))
            follow->start();
    });

    // The first grid forms around the design at opening.
    formAroundDocument();
}

ExploreWindow::~ExploreWindow()
{
    // The child widgets go after this window's own part: a line edit that
    // loses the focus then still tells editingFinished, which must no longer
    // reach this window.
    const QList<QWidget *> children = findChildren<QWidget *>();
    for (QWidget *child : children)
        disconnect(child, nullptr, this, nullptr);
}

QCheckBox *ExploreWindow::lockBox(VaryGroup group) const
{
    for (const auto &[g, box] : m_locks)
        if (g == group)
            return box;
    return nullptr;
}

ExploreTile *ExploreWindow::tile(int index) const
{
    // Out-of-range indexes give nullptr, which every caller tests.
    return index >= 0 && index < int(m_tiles.size()) ? m_tiles[std::size_t(index)] : nullptr;
}

int ExploreWindow::tilesDrawn() const
{
    return int(std::count_if(m_tiles.begin(), m_tiles.end(),
                             [](const ExploreTile *t) { return t->hasPicture(); }));
}

VaryOptions ExploreWindow::optionsShown() const
{
    VaryOptions o = m_options;
    o.amount = m_amount->value();
    o.size = m_size->currentData().toInt();
    bool ok = false;
    const std::uint64_t typed = m_seedEdit->text().toULongLong(&ok);
    if (ok)
        o.seed = typed;
    // Locks are rebuilt from the boxes; a ticked but disabled box, as Piece on the classic circle,
    // locks nothing.
    o.locked = 0;
    for (const auto &[group, box] : m_locks)
        if (box->isChecked() && box->isEnabled())
            o.locked |= unsigned(group);
    return o;
}

void ExploreWindow::formAroundDocument()
{
    Seen seen{varyBaseOf(m_document), optionsShown()};
    // Grids after m_at, the ones gone back from, are dropped: with 3 entries and m_at at 1, the
    // third goes and the new grid becomes index 2.
    if (m_at + 1 < int(m_seen.size()))
        m_seen.erase(m_seen.begin() + m_at + 1, m_seen.end());
    m_seen.push_back(std::move(seen));
    m_at = int(m_seen.size()) - 1;
    showSeen(m_seen.back());
}

void ExploreWindow::optionsChanged()
{
    // With no grid shown yet there is no base design to keep.
    if (m_at < 0)
        return;
    // The same design, other options: a grid of its own in the list.
    Seen seen{m_seen[std::size_t(m_at)].base, optionsShown()};
    // The base is the shown grid's, not the document's, so back and then new options vary the
    // older design.
    m_seen.erase(m_seen.begin() + m_at + 1, m_seen.end());
    m_seen.push_back(std::move(seen));
    m_at = int(m_seen.size()) - 1;
    showSeen(m_seen.back());
}

void ExploreWindow::setSeed(std::uint64_t seed)
{
    m_seedEdit->setText(QString::number(seed));
    // The same seed rewrites the text but forms no new grid.
    if (seed != m_options.seed)
        optionsChanged();
}

void ExploreWindow::documentChanged()
{
    // Only a document design that differs from the shown grid's base forms a new grid.
    if (m_at >= 0 && m_seen[std::size_t(m_at)].base.design == m_document.design())
        return;
    formAroundDocument();
}

void ExploreWindow::back()
{
    if (m_at <= 0)
        return;
    --m_at;
    showSeen(m_seen[std::size_t(m_at)]);
}

void ExploreWindow::forward()
{
    if (m_at + 1 >= int(m_seen.size()))
        return;
    ++m_at;
    showSeen(m_seen[std::size_t(m_at)]);
}

void ExploreWindow::showSeen(const Seen &seen)
{
    m_options = seen.options;
    // The controls show the grid's options, without asking for another.
    const QSignalBlocker a(m_amount), s(m_size), e(m_seedEdit);
    // The blockers keep these writes from calling optionsChanged and pushing a duplicate entry.
    m_amount->setValue(m_options.amount);
    m_size->setCurrentIndex(m_options.size == 5 ? 1 : 0);
    m_seedEdit->setText(QString::number(m_options.seed));
    // The Piece lock applies only to a non-classic piece; on the classic circle its box is
    // disabled and so ignored by optionsShown.
    const bool piece = !seen.base.design.extras.piece.isClassic();
    for (const auto &[group, box] : m_locks) {
        const QSignalBlocker b(box);
        box->setChecked((m_options.locked & unsigned(group)) != 0);
        if (group == VaryGroup::Piece) {
            box->setEnabled(piece);
            box->setToolTip(piece ? QStringLiteral("Ticked: the variations keep the piece")
                                  : QStringLiteral("The design rolls on the classic circle"));
        }
    }
    // Any size other than 5 shows 3×3.
    buildTiles(m_options.size == 5 ? 5 : 3);
    request(seen);
    updateButtons();
}

void ExploreWindow::buildTiles(int size)
{
    m_gridHolder->setProperty("gridSize", size);
    // Tiles are recreated only when the count changes; otherwise the same widgets are cleared and
    // reused, keeping their focus.
    if (int(m_tiles.size()) != size * size) {
        const bool hadFocus = std::any_of(m_tiles.begin(), m_tiles.end(),
                                          [](const ExploreTile *t) { return t->hasFocus(); });
        for (ExploreTile *t : m_tiles)
            delete t;
        m_tiles.clear();
        for (int i = 0; i < size * size; ++i) {
            auto *t = new ExploreTile(i, m_gridHolder);
            t->setObjectName(QStringLiteral("exploreTile%1").arg(i));
            // Index size × size / 2 is the middle: 4 of 9, 12 of 25.
            t->setProperty("centre", i == size * size / 2);
            m_gridLayout->addWidget(t, i / size, i % size);
            connect(t, &ExploreTile::clicked, this, [this, i] { choose(i); });
            connect(t, &ExploreTile::moveRequested, this, &ExploreWindow::moveFocus);
            m_tiles.push_back(t);
        }
        // Tab reaches the grid once, at the middle; arrows move within it.
        for (int i = 0; i + 1 < int(m_tiles.size()); ++i)
            setTabOrder(m_tiles[std::size_t(i)], m_tiles[std::size_t(i + 1)]);
        // A focused tile was deleted; the focus goes to the new middle rather than being lost.
        if (hadFocus)
            m_tiles[std::size_t(size * size / 2)]->setFocus();
    }
    for (ExploreTile *t : m_tiles) {
        t->setPicture(QImage());
        t->setEmpty(false);
        t->setAccessibleName(QStringLiteral("A variation being made"));
    }
}

void ExploreWindow::request(const Seen &seen)
{
    // Until gridArrived, m_grid is empty and m_gridReady false, so choose refuses every tile of
    // the grid being made.
    m_gridReady = false;
    m_grid = VariationGrid{};
    ++m_requests;
    m_status->setText(QStringLiteral("Making variations…"));
    const VaryBase base = seen.base;
    const VaryOptions options = seen.options;
    // The job holds copies of base and options, so later changes to m_seen do not reach it; its
    // results come back only through control.deliver.
    m_runner.request([this, base, options](const JobControl &control) {
        const auto cancelled = [&control] { return control.isCancelled(); };
        // The design now needs no search: it shows while the rest is made.
        const int width = tileWidth(options.size == 5 ? 5 : 3);
        // The same middle index as buildTiles marks: 12 of 25, 4 of 9.
        const int middle = options.size == 5 ? 12 : 4;
        const QImage centre = drawVariation(base.design, width, cancelled);
        if (control.isCancelled())
            return;
        // The centre picture is delivered before the grid search starts.
        control.deliver([this, middle, centre] { tileArrived(middle, centre); });
        const VariationGrid grid = makeVariationGrid(base, options, cancelled);
        if (grid.cancelled || control.isCancelled())
            return;
        control.deliver([this, grid] { gridArrived(grid); });
        // Then the rings outwards.
        std::vector<int> order(grid.tiles.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = int(i);
        // A stable sort by ring keeps index order within a ring: ring 1's tiles in row order, then
        // ring 2's.
        std::stable_sort(order.begin(), order.end(), [&grid](int a, int b) {
            return grid.tiles[std::size_t(a)].ring < grid.tiles[std::size_t(b)].ring;
        });
        for (int i : order) {
            const Variation &tile = grid.tiles[std::size_t(i)];
            // Invalid tiles have no picture to draw, and the middle was drawn first.
            if (!tile.valid || i == middle)
                continue;
            const QImage picture = drawVariation(tile.design, width, cancelled);
            if (control.isCancelled())
                return;
            control.deliver([this, i, picture] { tileArrived(i, picture); });
        }
    });
}

void ExploreWindow::gridArrived(const VariationGrid &grid)
{
    m_grid = grid;
    m_gridReady = true;
    // Bounded by both sizes, so a grid and a tile list of different lengths never index past
    // either.
    for (std::size_t i = 0; i < m_grid.tiles.size() && i < m_tiles.size(); ++i) {
        const Variation &v = m_grid.tiles[i];
        ExploreTile *t = m_tiles[i];
        t->setEmpty(!v.valid);
        if (v.valid) {
            t->setAccessibleName(v.description);
            t->setAccessibleDescription(ringWords(v.ring));
            t->setToolTip(v.description);
        } else {
            t->setAccessibleName(QStringLiteral("No variation found"));
            t->setToolTip(QString());
        }
    }
    updateStatus();
    emit gridFormed();
}

void ExploreWindow::tileArrived(int index, const QImage &picture)
{
    if (ExploreTile *t = tile(index))
        t->setPicture(picture);
    // When the centre arrives before the grid, m_grid is empty: wanted is 0 while tilesDrawn is 1,
    // so allTilesDrawn waits for the later tiles.
    int wanted = 0;
    for (const Variation &v : m_grid.tiles)
        wanted += v.valid;
    if (tilesDrawn() == wanted)
        emit allTilesDrawn();
}

void ExploreWindow::updateStatus()
{
    const VaryCounts &c = m_grid.counts;
    QStringList parts;
    // Each nonzero count adds a clause: refused 2 and alike 1 give "Replaced before showing: 2 the
    // rules or the run turned away, 1 too like another tile."
    if (c.refused)
        parts << QStringLiteral("%1 the rules or the run turned away").arg(c.refused);
    if (c.empty)
        parts << QStringLiteral("%1 that drew nothing").arg(c.empty);
    if (c.offCanvas)
        parts << QStringLiteral("%1 mostly off the canvas").arg(c.offCanvas);
    if (c.alike)
        parts << QStringLiteral("%1 too like another tile").arg(c.alike);
    QString text = parts.isEmpty() ? QStringLiteral("Every variation was shown as first made.")
                                   : QStringLiteral("Replaced before showing: ") +
                                         parts.join(QStringLiteral(", ")) + QLatin1Char('.');
    // Places given up are added after either sentence.
    if (c.givenUp)
        text += QStringLiteral(" %1 places found no variation.").arg(c.givenUp);
    m_status->setText(text);
}

void ExploreWindow::updateButtons()
{
    m_back->setEnabled(m_at > 0);
    m_forward->setEnabled(m_at + 1 < int(m_seen.size()));
}

void ExploreWindow::moveFocus(int index, int rows, int columns)
{
    const int size = m_options.size == 5 ? 5 : 3;
    // Row and column are clamped, so an arrow at the edge stays put: in 3×3, index 3 moving one
    // column left gives column 0 again, index 3.
    const int r = std::clamp(index / size + rows, 0, size - 1);
    const int c = std::clamp(index % size + columns, 0, size - 1);
    if (ExploreTile *t = tile(r * size + c))
        t->setFocus(Qt::OtherFocusReason);
}

bool ExploreWindow::choose(int index)
{
    // Refuses while the grid is still coming, while the document draws, or once it is closed.
    if (!m_gridReady || index < 0 || index >= int(m_grid.tiles.size()) || m_document.isDrawing() ||
        m_document.isClosed())
        return false;
    const Variation chosen = m_grid.tiles[std::size_t(index)];
    if (!chosen.valid)
        return false;
    // m_choosing makes the changed handler skip the change that useVariation causes.
    m_choosing = true;
    const bool taken = useVariation(m_document, chosen.design);
    m_choosing = false;
    if (!taken)
        return false;
    // The grid forms around it before any drawing, which lets events
    // through; the focus goes where the chosen design now stands.
    formAroundDocument();
    if (ExploreTile *centre = tile(int(m_tiles.size()) / 2))
        centre->setFocus(Qt::OtherFocusReason);
    if (m_draw->isChecked() && m_drawDesign) {
        // Drawing may let events through that close and delete this window; the QPointer tells
        // whether m_choosing may still be written.
        QPointer<ExploreWindow> alive(this);
        m_choosing = true;
        m_drawDesign();
        if (alive)
            m_choosing = false;
    }
    return true;
}

QAction *addExploreAction(QMenu &viewMenu, DesignDocument &document, QWidget &window,
                          std::function<void()> draw)
{
    auto *action = new QAction(QStringLiteral("&Explore…"), &window);
    action->setObjectName(QStringLiteral("exploreAction"));
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    viewMenu.addAction(action);
    // Shared by every copy of the lambda, the QPointer keeps one window between triggers and turns
    // null once that window closes and is deleted.
    auto explore = std::make_shared<QPointer<ExploreWindow>>();
    QObject::connect(action, &QAction::triggered, &window, [&document, &window, draw, explore] {
        if (!*explore) {
            *explore = new ExploreWindow(document, draw, &window);
            (*explore)->setAttribute(Qt::WA_DeleteOnClose);
        }
        (*explore)->QWidget::show();
        (*explore)->raise();
        (*explore)->activateWindow();
        // Each trigger gives the focus to the middle tile.
        if (ExploreTile *centre = (*explore)->tile((*explore)->tileCount() / 2))
            centre->setFocus();
    });
    return action;
}

} // namespace rsx
