/*
 * Builds the program's icons from bitmaps in the Qt resources. A command-bar icon is one square
 * cell of a horizontal strip, cut out on demand: paint works out the size in device pixels, pixmap
 * picks the 1x, 2x or 3x strip for it, and Strip keeps the decoded strips. The window and About
 * icons need no engine of their own, only one file per size.
 */
#include "shell/icons.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <QApplication>
#include <QFile>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

namespace rpn::shell {
namespace {

constexpr std::array<const char*, 3> kStrips{
    ":/images/commandbar.png", ":/images/commandbar@2x.png", ":/images/commandbar@3x.png"};

// The strip drawn at `scale` (1 to 3), decoded once for the whole run.
const QImage& Strip(int scale) {
    static std::array<QImage, kStrips.size()> strips;
    static std::array<bool, kStrips.size()> loaded{};
    const auto index = static_cast<size_t>(scale - 1);
    // The flag is kept apart from the image so that a strip that fails to decode is not tried
    // again at each paint.
    if (!loaded[index]) {
        loaded[index] = true;
        strips[index] = QImage(QString::fromLatin1(kStrips[index]));
    }
    return strips[index];
}

class StripIconEngine final : public QIconEngine {
public:
    explicit StripIconEngine(int index) : index_(index) {}

    QIconEngine* clone() const override { return new StripIconEngine(index_); }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int edge = std::min(size.width(), size.height());
        return {edge, edge};
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        const int edge = std::min(size.width(), size.height());
        if (edge <= 0) return {};
        // The smallest drawing that is at least as large, so that a picture is
        // only ever reduced, never enlarged (3x is the largest there is).
        const int scale = std::clamp((edge + kCommandBarIconSize - 1) / kCommandBarIconSize, 1,
                                     static_cast<int>(kStrips.size()));
        // Edge 16 gives scale 1; edge 24 gives (24 + 15) / 16 = 2, a 32-pixel cell reduced to 24;
        // edge 64 gives 4, clamped to 3.
        const QImage& strip = Strip(scale);
        const int cell = kCommandBarIconSize * scale;
        // The cell must lie wholly inside the strip, since copy would fill the part outside with
        // blank pixels: cell 8 at 2x needs 32 * 9 = 288 pixels.
        if (strip.isNull() || strip.width() < cell * (index_ + 1)) return {};
        QImage picture = strip.copy(cell * index_, 0, cell, cell);
        if (cell != edge) {
            picture = picture.scaled(edge, edge, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        QPixmap result = QPixmap::fromImage(picture);
        // The strips hold only the normal look; the style derives the disabled and other looks
        // from it with the application's palette.
        if (mode != QIcon::Normal && QApplication::style()) {
            QStyleOption option;
            option.palette = QApplication::palette();
            result = QApplication::style()->generatedIconPixmap(mode, result, &option);
        }
        return result;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        const int edge =
            static_cast<int>(std::lround(std::min(rect.width(), rect.height()) * ratio));
        QPixmap picture = pixmap(QSize(edge, edge), mode, state);
        // Brings the picture back to its logical size: a 16-pixel rect at ratio 1.5 asks for 24
        // pixels, which then cover 16 units again.
        picture.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect.topLeft(), picture);
    }

private:
    int index_;
};

}  // namespace

QIcon CommandBarIcon(int index) {
    // An icon with an engine does not count as null even if it draws nothing, so a missing strip
    // is caught here. Only the 1x file is checked.
    if (!QFile::exists(QString::fromLatin1(kStrips[0]))) return {};
    return QIcon(new StripIconEngine(index));
}

QIcon WindowIcon() {
    // The window system takes every size at once when the window is made;
    // 128 serves 3x desktops, and docks take larger ones from the icon theme.
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128}) {
        icon.addFile(QStringLiteral(":/icons/%1.png").arg(size), QSize(size, size));
    }
    return icon;
}

QIcon AboutIcon() {
    QIcon icon;
    icon.addFile(QStringLiteral(":/images/135.png"), QSize(32, 32));
    icon.addFile(QStringLiteral(":/images/135@2x.png"), QSize(64, 64));
    icon.addFile(QStringLiteral(":/images/135@3x.png"), QSize(96, 96));
    return icon;
}

}  // namespace rpn::shell
