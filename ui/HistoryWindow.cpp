#include "HistoryWindow.h"

#include "DesignDocument.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace rsx {

HistoryWindow::HistoryWindow(DesignDocument &document, QWidget *parent)
    : QWidget(parent, Qt::Window), m_document(document)
{
    setWindowTitle(QStringLiteral("History"));
    setObjectName(QStringLiteral("historyWindow"));

    m_session = new QLabel(this);
    m_session->setObjectName(QStringLiteral("sessionProblemNote"));
    m_session->setWordWrap(true);
    m_session->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_session->hide();

    m_dropped = new QLabel(this);
    m_dropped->setWordWrap(true);
    m_dropped->hide();

    m_list = new QListWidget(this);
    m_list->setIconSize(QSize(kHistoryThumbnailSide, kHistoryThumbnailSide));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // A step's description shows whole, over two lines if need be.
    m_list->setWordWrap(true);
    m_list->setTextElideMode(Qt::ElideNone);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setAccessibleName(QStringLiteral("Steps"));
    m_list->setAccessibleDescription(
        QStringLiteral("Every step that changed the canvas; choosing one shows the canvas as it "
                       "was after it"));
    connect(m_list, &QListWidget::currentRowChanged, this, &HistoryWindow::rowChosen);

    m_back = new QPushButton(QStringLiteral("Back"), this);
    m_forward = new QPushButton(QStringLiteral("Forward"), this);
    m_useDesign = new QPushButton(QStringLiteral("Use this design"), this);
    m_useDesign->setToolTip(QStringLiteral("Puts the settings that drew this design back on the "
                                           "panel"));
    connect(m_back, &QPushButton::clicked, &m_document, &DesignDocument::stepBack);
    connect(m_forward, &QPushButton::clicked, &m_document, &DesignDocument::stepForward);
    connect(m_useDesign, &QPushButton::clicked, this,
            [this] { m_document.useHistoryDesign(m_list->currentRow()); });

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_back);
    buttons->addWidget(m_forward);
    buttons->addStretch();
    buttons->addWidget(m_useDesign);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_session);
    layout->addWidget(m_dropped);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    resize(480, 540);
    refresh();
    refreshSessionNote();
}

void HistoryWindow::refreshSessionNote()
{
    m_session->setText(m_document.sessionProblem());
    m_session->setVisible(!m_document.sessionProblem().isEmpty());
}

void HistoryWindow::placeBeside(const QWidget &main)
{
    constexpr int kGap = 8;
    const QRect beside = main.frameGeometry();
    const QScreen *screen = main.screen();
    if (!screen) {
        move(beside.right() + 1 + kGap, beside.top());
        return;
    }
    const QRect room = screen->availableGeometry();
    // This window is not shown yet: its frame is taken to be as wide as the
    // main window's.
    const QRect inside = main.geometry();
    const QMargins frame(inside.left() - beside.left(), inside.top() - beside.top(),
                         beside.right() - inside.right(), beside.bottom() - inside.bottom());
    resize(size().boundedTo(room.size().shrunkBy(frame)).expandedTo(minimumSizeHint()));
    const QSize outer = size().grownBy(frame);

    const int rightRoom = room.right() - beside.right();
    const int leftRoom = beside.left() - room.left();
    int x = 0;
    if (rightRoom >= outer.width() + kGap)
        x = beside.right() + 1 + kGap;
    else if (leftRoom >= outer.width() + kGap)
        x = beside.left() - kGap - outer.width();
    else if (rightRoom >= leftRoom)
        x = room.right() + 1 - outer.width(); // over the main window, on its roomier side
    else
        x = room.left();
    // Wholly on the screen: the left and top edges win on a screen too small
    // even for the window's smallest size.
    x = std::max(room.left(), std::min(x, room.right() + 1 - outer.width()));
    const int y = std::max(room.top(), std::min(beside.top(), room.bottom() + 1 - outer.height()));
    move(x, y);
}

void HistoryWindow::refresh()
{
    const HistoryStore &history = m_document.history();
    const QSignalBlocker quiet(m_list);
    // The list keeps the rows that are still the same steps.
    int same = 0;
    while (same < m_list->count() && same < history.size() &&
           m_list->item(same)->data(Qt::UserRole).toULongLong() == history.at(same).serial)
        ++same;
    if (same == 0 || m_list->count() - same > 0) {
        // Steps dropped at the start or a branch cut: rebuild from there.
        if (same == 0)
            m_list->clear();
        while (m_list->count() > same)
            delete m_list->takeItem(m_list->count() - 1);
    }
    QHash<quint64, QIcon> icons;
    for (int i = 0; i < history.size(); ++i) {
        const HistoryStep &step = history.at(i);
        QIcon icon = m_icons.value(step.serial);
        if (icon.isNull())
            icon = QIcon(QPixmap::fromImage(step.thumbnail));
        icons.insert(step.serial, icon);
        if (i < same)
            continue;
        QString text = step.time.toString(QStringLiteral("HH:mm:ss")) + QStringLiteral("  ") +
                       stepKindName(step.kind);
        if (!step.description.isEmpty())
            text += QStringLiteral("\n") + step.description;
        auto *item = new QListWidgetItem(icon, text);
        item->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(step.serial));
        item->setToolTip(text);
        m_list->addItem(item);
    }
    m_icons = std::move(icons);
    m_list->setCurrentRow(history.current());
    if (history.current() >= 0)
        m_list->scrollToItem(m_list->item(history.current()));

    if (history.dropped() > 0) {
        m_dropped->setText(
            QStringLiteral("The oldest %1 steps were dropped: the history keeps at most %2 steps "
                           "and %3 MB.")
                .arg(history.dropped())
                .arg(kHistoryMaxSteps)
                .arg(kHistoryMaxBytes / (1024 * 1024)));
        m_dropped->show();
    } else {
        m_dropped->hide();
    }
    updateButtons();
}

void HistoryWindow::rowChosen(int row)
{
    if (row >= 0)
        m_document.goToStep(row);
    // During a run the canvas stays; the list shows what it shows.
    if (row != m_document.history().current())
        refresh();
    updateButtons();
}

void HistoryWindow::updateButtons()
{
    const HistoryStore &history = m_document.history();
    const int current = history.current();
    m_back->setEnabled(current > 0);
    m_forward->setEnabled(current >= 0 && current + 1 < history.size());
    const int row = m_list->currentRow();
    m_useDesign->setEnabled(row >= 0 && row < history.size() &&
                            history.at(row).kind == StepKind::Draw);
}

} // namespace rsx
