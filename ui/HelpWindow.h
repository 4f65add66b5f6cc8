#pragma once

#include <QWidget>

class QTextBrowser;

namespace rsx {

// The user guide in a window of its own, beside the main window and not
// blocking it. It goes away when closed.
class HelpWindow : public QWidget {
    Q_OBJECT

public:
    explicit HelpWindow(QWidget *parent = nullptr);

    QTextBrowser *browser() const { return m_browser; }

private:
    QTextBrowser *m_browser;
};

} // namespace rsx
