#include "shell/framework/qt_drawing_context.h"

#include <QFontMetrics>
#include <QString>

#include "shell/framework/font_resolver.h"
#include "shell/framework/qt_text.h"

namespace rpn::shell {
namespace {

QColor ToQColor(Rgb color) { return QColor(color.red, color.green, color.blue); }

}  // namespace

QtDrawingContext::QtDrawingContext(QImage& target) : target_(target), painter_(&target) {
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
}

QtDrawingContext::~QtDrawingContext() { painter_.end(); }

Rgb QtDrawingContext::GetPixel(int x, int y) {
    if (!target_.valid(x, y)) return Rgb{};
    const QRgb pixel = target_.pixel(x, y);
    return Rgb{static_cast<uint8_t>(qRed(pixel)), static_cast<uint8_t>(qGreen(pixel)),
               static_cast<uint8_t>(qBlue(pixel))};
}

void QtDrawingContext::SetTextColor(Rgb color) { textColor_ = ToQColor(color); }

void QtDrawingContext::SetBkColor(Rgb color) { backgroundColor_ = ToQColor(color); }

FontHandle QtDrawingContext::CreateFont(const FontSpec& spec) {
    const FontHandle handle = nextHandle_++;
    fonts_.emplace(handle, ResolveFont(spec));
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
        it = fonts_.emplace(current_, ResolveFont(FontSpec{12, 400, "System"})).first;
    return it->second;
}

void QtDrawingContext::TextOut(int x, int y, TextView text) {
    const QFont& font = CurrentFont();
    const QString string = ToQString(text);
    const QFontMetrics metrics(font);
    painter_.fillRect(x, y, metrics.horizontalAdvance(string), metrics.height(), backgroundColor_);
    painter_.setFont(font);
    painter_.setPen(textColor_);
    painter_.drawText(x, y + metrics.ascent(), string);
}

void QtDrawingContext::BitBlt(int x, int y, int width, int height, const QImage& source,
                              int sourceX, int sourceY) {
    painter_.setCompositionMode(QPainter::CompositionMode_Source);
    painter_.drawImage(x, y, source, sourceX, sourceY, width, height);
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

}  // namespace rpn::shell
