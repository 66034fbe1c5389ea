#pragma once
// The drawing operations on a QImage: the view paints its 240 x 268 picture
// through this and then shows the picture unscaled.

#include <map>

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>

#include "shell/framework/drawing_context.h"

namespace rpn::shell {

class QtDrawingContext final : public DrawingContext {
public:
    // Paints into `target`, which must outlive the context and stay the same size.
    explicit QtDrawingContext(QImage& target);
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

    QImage& target_;
    QPainter painter_;
    QColor textColor_{Qt::black};
    QColor backgroundColor_{Qt::white};
    std::map<FontHandle, QFont> fonts_;
    FontHandle current_ = kStockFont;
    FontHandle nextHandle_ = 1;
};

}  // namespace rpn::shell
