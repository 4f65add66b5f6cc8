#pragma once

#include <QWidget>

namespace rsx {

class DesignCanvas;

// canvasView: shows the design canvas. The canvas image is the picture; this
// widget only copies the part of it that needs repainting to the screen and
// never keeps pixels of its own.
class CanvasView : public QWidget {
    Q_OBJECT

public:
    explicit CanvasView(QWidget *parent = nullptr);

    // The canvas must outlive the view; nullptr shows a white area.
    void setCanvas(const DesignCanvas *canvas);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const DesignCanvas *m_canvas = nullptr;
};

} // namespace rsx
