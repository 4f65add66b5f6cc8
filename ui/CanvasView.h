#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

namespace rsx {

class DesignCanvas;

// canvasView: shows the design canvas. The canvas image is the picture; this
// widget only copies the part of it that needs repainting to the screen and
// never keeps pixels of its own. Over the picture it can show a preview (the
// next design, half transparent) and a short note on the frame; neither ever
// reaches the canvas.
class CanvasView : public QWidget {
    Q_OBJECT

public:
    explicit CanvasView(QWidget *parent = nullptr);

    // The canvas must outlive the view; nullptr shows a white area.
    void setCanvas(const DesignCanvas *canvas);

    // A canvas-sized Format_ARGB32 picture shown over the canvas at
    // kPreviewOpacity; a null image shows none.
    void setPreview(const QImage &overlay);
    const QImage &preview() const { return m_preview; }
    // A line of text at the bottom of the frame (why there is no preview);
    // empty shows none.
    void setPreviewNote(const QString &note);
    const QString &previewNote() const { return m_note; }

    static constexpr double kPreviewOpacity = 0.5;

signals:
    // The preview picture changed (shown, replaced or taken away).
    void previewChanged();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRect noteRect() const;

    const DesignCanvas *m_canvas = nullptr;
    QImage m_preview;
    QString m_note;
};

} // namespace rsx
