#pragma once

#include <QStackedWidget>

namespace rsx {

// settingsTabs: a page control whose tabs stand in rows of three above the pages.
// Each page's windowTitle is its tab caption. Pages cover the whole control,
// tab rows included, so that the places of their controls are measured from
// the control's top-left corner; the pages are transparent and pass clicks
// on the tab rows through to this widget.
//
// From the keyboard the tab strip takes the focus (its current tab shows a
// focus frame); the arrow keys then move to the previous or next tab and
// Home and End to the first and last, going round at either end.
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
    // Shows the page `step` tabs on from the current one, going round at
    // either end (Ctrl+Tab is a step of 1, Ctrl+Shift+Tab of -1).
    void stepPage(int step);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace rsx
