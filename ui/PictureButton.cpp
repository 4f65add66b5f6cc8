#include "PictureButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

namespace rsx {

void PictureButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    const QPixmap picture =
        icon().pixmap(iconSize(), devicePixelRatio(), isEnabled() ? QIcon::Normal : QIcon::Disabled,
                      isChecked() ? QIcon::On : QIcon::Off);
    const QSize pictureSize = picture.isNull() ? QSize() : picture.deviceIndependentSize().toSize();
    const int textFlags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic;
    const QRect textBounds = fontMetrics().boundingRect(area, textFlags, text());

    // Picture and caption as one block, centred in the button.
    const int blockHeight = pictureSize.height() + textBounds.height();
    const int top = area.top() + std::max(0, (area.height() - blockHeight) / 2);
    if (!picture.isNull())
        painter.drawPixmap(area.center().x() - pictureSize.width() / 2 + 1, top, picture);
    const QRect textArea(area.left(), top + pictureSize.height(), area.width(),
                         textBounds.height());
    style()->drawItemText(&painter, textArea, textFlags, palette(), isEnabled(), text(),
                          QPalette::ButtonText);

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = area;
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

} // namespace rsx
