#pragma once
// The drawing operations on a QImage of device pixels. Callers speak in the
// faceplate's own pixels (240 x 268); the context places everything at
// `scale` device pixels per faceplate pixel and makes its fonts at that size,
// so texts are drawn at the device's resolution, not enlarged.

#include <map>

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>

#include "shell/framework/drawing_context.h"

namespace rpn::shell {

// A faceplate coordinate (an edge between pixels) in device pixels. Every
// rectangle copied between pictures of one scale goes through this, so a lit
// key lands exactly on its place whatever the scale.
int DeviceEdge(int coordinate, double scale);

class QtDrawingContext final : public DrawingContext {
public:
    // Paints into `target`, which must outlive the context and stay the same
    // size. Pictures given to BitBlt are of the same scale as the target.
    explicit QtDrawingContext(QImage& target, double scale = 1.0);
    ~QtDrawingContext() override;
    QtDrawingContext(const QtDrawingContext&) = delete;
    QtDrawingContext& operator=(const QtDrawingContext&) = delete;

    Rgb GetPixel(int x, int y) override;
    void SetTextColor(Rgb color) override;
    void SetBkColor(Rgb color) override;
    FontHandle CreateFont(const FontSpec& spec) override;
    FontHandle SelectFont(FontHandle font) override;
    void DeleteFont(FontHandle font) override;
    void TextOut(int x, int y, TextView text) override;
    void BitBlt(int x, int y, int width, int height, const QImage& source, int sourceX,
                int sourceY) override;

private:
    static constexpr FontHandle kStockFont = 0;
    const QFont& CurrentFont();

    int Device(int coordinate) const;

    QImage& target_;
    double scale_;
    QPainter painter_;
    QColor textColor_{Qt::black};
    QColor backgroundColor_{Qt::white};
    std::map<FontHandle, QFont> fonts_;
    FontHandle current_ = kStockFont;
    FontHandle nextHandle_ = 1;
};

}  // namespace rpn::shell
