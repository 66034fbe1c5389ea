#include "shell/framework/qt_drawing_context.h"

#include <cmath>

#include <QFontMetrics>
#include <QString>

#include "shell/framework/font_resolver.h"
#include "shell/framework/qt_text.h"

namespace rpn::shell {
namespace {

QColor ToQColor(Rgb color) { return QColor(color.red, color.green, color.blue); }

}  // namespace

int DeviceEdge(int coordinate, double scale) {
    return static_cast<int>(std::lround(coordinate * scale));
}

QtDrawingContext::QtDrawingContext(QImage& target, double scale)
    : target_(target), scale_(scale > 0 ? scale : 1.0), painter_(&target) {
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
}

QtDrawingContext::~QtDrawingContext() { painter_.end(); }

int QtDrawingContext::Device(int coordinate) const { return DeviceEdge(coordinate, scale_); }

Rgb QtDrawingContext::GetPixel(int x, int y) {
    // The device pixel under the middle of the faceplate pixel.
    const int deviceX = static_cast<int>(std::floor((x + 0.5) * scale_));
    const int deviceY = static_cast<int>(std::floor((y + 0.5) * scale_));
    if (!target_.valid(deviceX, deviceY)) return Rgb{};
    const QRgb pixel = target_.pixel(deviceX, deviceY);
    return Rgb{static_cast<uint8_t>(qRed(pixel)), static_cast<uint8_t>(qGreen(pixel)),
               static_cast<uint8_t>(qBlue(pixel))};
}

void QtDrawingContext::SetTextColor(Rgb color) { textColor_ = ToQColor(color); }

void QtDrawingContext::SetBkColor(Rgb color) { backgroundColor_ = ToQColor(color); }

FontHandle QtDrawingContext::CreateFont(const FontSpec& spec) {
    const FontHandle handle = nextHandle_++;
    fonts_.emplace(handle, ResolveFont(spec, scale_));
    return handle;
}

FontHandle QtDrawingContext::SelectFont(FontHandle font) {
    const FontHandle previous = current_;
    if (font == kStockFont || fonts_.count(font)) current_ = font;
    return previous;
}

void QtDrawingContext::DeleteFont(FontHandle font) {
    // A selected font stays usable until another is selected, as on the
    // handheld, so only unselected fonts go.
    if (font != kStockFont && font != current_) fonts_.erase(font);
}

const QFont& QtDrawingContext::CurrentFont() {
    // The stock font is resolved only when text is drawn without a font of
    // its own: the display always selects one, and resolving costs start-up time.
    auto it = fonts_.find(current_);
    if (it == fonts_.end())
        it = fonts_.emplace(current_, ResolveFont(FontSpec{12, 400, "System"}, scale_)).first;
    return it->second;
}

void QtDrawingContext::TextOut(int x, int y, TextView text) {
    const QFont& font = CurrentFont();
    const QString string = ToQString(text);
    const QFontMetrics metrics(font);
    const int left = Device(x);
    const int top = Device(y);
    painter_.fillRect(left, top, metrics.horizontalAdvance(string), metrics.height(),
                      backgroundColor_);
    painter_.setFont(font);
    painter_.setPen(textColor_);
    painter_.drawText(left, top + metrics.ascent(), string);
}

void QtDrawingContext::BitBlt(int x, int y, int width, int height, const QImage& source,
                              int sourceX, int sourceY) {
    painter_.setCompositionMode(QPainter::CompositionMode_Source);
    // Both rectangles are rounded edge by edge, so they have the same size.
    const int left = Device(x);
    const int top = Device(y);
    painter_.drawImage(left, top, source, Device(sourceX), Device(sourceY),
                       Device(x + width) - left, Device(y + height) - top);
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

}  // namespace rpn::shell
