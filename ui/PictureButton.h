#pragma once

#include <QPushButton>

namespace rsx {

// A push button showing its picture above its caption, the caption wrapped
// onto several lines when it is wider than the button. A checkable one shows
// the icon's On picture while it is checked (the mode buttons), so the picture
// itself tells which mode is selected.
class PictureButton : public QPushButton {
    Q_OBJECT

public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace rsx
