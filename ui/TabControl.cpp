#include "TabControl.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <qdrawutil.h>

namespace rsx {

TabControl::TabControl(QWidget *parent) : QStackedWidget(parent)
{
    connect(this, &QStackedWidget::currentChanged, this, [this] { update(); });
}

int TabControl::rowCount() const
{
    return (count() + kTabsPerRow - 1) / kTabsPerRow;
}

QRect TabControl::tabRect(int index) const
{
    if (index < 0 || index >= count())
        return {};
    const int column = index % kTabsPerRow;
    const int left = column * width() / kTabsPerRow;
    const int right = (column + 1) * width() / kTabsPerRow;
    return QRect(left, (index / kTabsPerRow) * kRowHeight, right - left, kRowHeight);
}

int TabControl::tabAt(const QPoint &pos) const
{
    for (int i = 0; i < count(); ++i)
        if (tabRect(i).contains(pos))
            return i;
    return -1;
}

void TabControl::stepPage(int step)
{
    const int n = count();
    if (n == 0)
        return;
    setCurrentIndex(((currentIndex() + step) % n + n) % n);
}

void TabControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPalette &pal = palette();
    const int bodyTop = rowCount() * kRowHeight;
    // Opaque: the stop button lies beneath and must not show through.
    painter.fillRect(rect(), pal.button());
    qDrawWinPanel(&painter, 0, bodyTop, width(), height() - bodyTop, pal, false);

    painter.setFont(font());
    for (int i = 0; i < count(); ++i) {
        const QRect r = tabRect(i).adjusted(1, 1, -1, 0);
        const bool current = i == currentIndex();
        painter.fillRect(r, current ? pal.light() : pal.button());
        painter.setPen(pal.light().color());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.drawLine(r.topLeft(), r.topRight());
        painter.setPen(pal.shadow().color());
        painter.drawLine(r.topRight(), r.bottomRight());
        if (!current) {
            painter.setPen(pal.dark().color());
            painter.drawLine(r.bottomLeft(), r.bottomRight());
        }
        painter.setPen(pal.windowText().color());
        painter.drawText(r, Qt::AlignCenter, widget(i)->windowTitle());
        if (current && hasFocus()) {
            QStyleOptionFocusRect frame;
            frame.initFrom(this);
            frame.rect = r.adjusted(3, 3, -3, -2);
            frame.backgroundColor = pal.light().color();
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, this);
        }
    }
}

void TabControl::mousePressEvent(QMouseEvent *event)
{
    const int index = tabAt(event->position().toPoint());
    if (index < 0 || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    setCurrentIndex(index);
}

// Keys reach this widget from the controls of the pages too when they do not
// take them; only the focused tab strip answers them.
void TabControl::keyPressEvent(QKeyEvent *event)
{
    Qt::KeyboardModifiers modifiers = event->modifiers();
    modifiers.setFlag(Qt::KeypadModifier, false);
    if (!hasFocus() || modifiers.toInt() != 0) {
        QStackedWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        stepPage(-1);
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        stepPage(1);
        break;
    case Qt::Key_Home:
        setCurrentIndex(0);
        break;
    case Qt::Key_End:
        setCurrentIndex(count() - 1);
        break;
    default:
        QStackedWidget::keyPressEvent(event);
    }
}

} // namespace rsx
