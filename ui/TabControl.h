#pragma once

#include <QStackedWidget>

namespace rsx {

// settingsTabs: a page control whose tabs stand in rows of three above the pages.
// Each page's windowTitle is its tab caption. Pages cover the whole control,
// tab rows included, so that the places of their controls are measured from
// the control's top-left corner; the pages are transparent and pass clicks
// on the tab rows through to this widget.
class TabControl : public QStackedWidget {
    Q_OBJECT

public:
    static constexpr int kTabsPerRow = 3;
    static constexpr int kRowHeight = 20; // 295 twips

    explicit TabControl(QWidget *parent = nullptr);

    int rowCount() const;
    QRect tabRect(int index) const;
    // The tab under `pos`, or -1.
    int tabAt(const QPoint &pos) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
};

} // namespace rsx
