#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <QColor>
#include <QGuiApplication>
#include <QImage>

#include "engine/keypad.h"
#include "tools/artwork_fonts.h"
#include "tools/calculator_icon.h"
#include "tools/command_bar_icons.h"
#include "tools/faceplate.h"
#include "tools/key_legends.h"

namespace rpn::tools {
namespace {

QString g_fontFamily;

// Text needs a QGuiApplication; one lives for the whole run.
class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app_ = std::make_unique<QGuiApplication>(argc_, argv_);
        const FontLoadResult fonts = LoadArtworkFonts(QString::fromLatin1(kDefaultFontDir));
        ASSERT_TRUE(fonts.ok) << fonts.error.toStdString();
        g_fontFamily = fonts.family;
    }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    char name_[14] = "artwork_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QGuiApplication> app_;
};
[[maybe_unused]] ::testing::Environment* const g_qt =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment);

QRect ToQRect(const KeyRectangle& r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }

// The faceplates as the generator draws them now, and as committed.
enum class Source { Drawn, Committed };

void PrintTo(Source source, std::ostream* out) {
    *out << (source == Source::Drawn ? "drawn now" : "committed");
}

struct Faceplates {
    QImage normal;
    QImage lit;
};

Faceplates Load(Source source) {
    if (source == Source::Drawn) {
        return {DrawFaceplate(FaceplateLook::Normal, g_fontFamily),
                DrawFaceplate(FaceplateLook::Lit, g_fontFamily)};
    }
    return {QImage(QStringLiteral(RPN_COMMITTED_RESOURCES "/faceplate_normal.png")),
            QImage(QStringLiteral(RPN_COMMITTED_RESOURCES "/faceplate_lit.png"))};
}

class FaceplateTest : public ::testing::TestWithParam<Source> {
protected:
    void SetUp() override {
        faces_ = Load(GetParam());
        ASSERT_EQ(faces_.normal.size(), QSize(240, 268));
        ASSERT_EQ(faces_.lit.size(), QSize(240, 268));
    }
    Faceplates faces_;
};

TEST_P(FaceplateTest, IsOpaqueEverywhere) {
    for (const QImage* image : {&faces_.normal, &faces_.lit}) {
        for (int y = 0; y < image->height(); ++y) {
            for (int x = 0; x < image->width(); ++x) {
                ASSERT_EQ(qAlpha(image->pixel(x, y)), 255) << x << "," << y;
            }
        }
    }
}

TEST_P(FaceplateTest, DisplayWindowIsOneFlatColourInsideAWhiteFrame) {
    for (const QImage* image : {&faces_.normal, &faces_.lit}) {
        EXPECT_EQ(image->pixel(19, 13), kDisplayWindowColour);
        for (int y = kDisplayWindow.top(); y <= kDisplayWindow.bottom(); ++y) {
            for (int x = kDisplayWindow.left(); x <= kDisplayWindow.right(); ++x) {
                ASSERT_EQ(image->pixel(x, y), kDisplayWindowColour) << x << "," << y;
            }
        }
        for (const QPoint p : {QPoint(11, 40), QPoint(228, 40), QPoint(120, 7), QPoint(120, 71)}) {
            EXPECT_EQ(image->pixel(p), qRgb(255, 255, 255)) << p.x() << "," << p.y();
        }
    }
}

// The program shows the lit picture only inside the rectangle of the key held
// down, so anything the two pictures do not share outside the keys is a fault.
TEST_P(FaceplateTest, LitPictureDiffersOnlyInsideKeys) {
    for (int y = 0; y < 268; ++y) {
        for (int x = 0; x < 240; ++x) {
            if (y >= kDisplayAreaHeight && KeyFromPoint(x, y) != kNoKey) continue;
            ASSERT_EQ(faces_.normal.pixel(x, y), faces_.lit.pixel(x, y)) << x << "," << y;
        }
    }
}

double MeanLightness(const QImage& image, const QRect& r) {
    double sum = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) sum += QColor(image.pixel(x, y)).lightnessF();
    }
    return sum / (r.width() * r.height());
}

TEST_P(FaceplateTest, EveryKeyFillsItsRectangleAndIsLighterWhenLit) {
    for (const KeyLegend& key : KeyLegends()) {
        const QRect r = ToQRect(KeyRect(key.code));
        const QColor background(faces_.normal.pixel(r.left() - 2, r.top() + 10));
        // The key's own outline, not the faceplate, reaches the middle of each edge.
        for (const QPoint p :
             {QPoint(r.center().x(), r.top()), QPoint(r.center().x(), r.bottom()),
              QPoint(r.left(), r.center().y()), QPoint(r.right(), r.center().y())}) {
            EXPECT_NE(QColor(faces_.normal.pixel(p)), background) << key.code;
        }
        EXPECT_GT(MeanLightness(faces_.lit, r), MeanLightness(faces_.normal, r) + 0.2) << key.code;
    }
}

bool IsBlue(const QColor& c) { return c.blue() > c.red() + 60; }
bool IsYellow(const QColor& c) {
    return c.red() > 180 && c.green() > 140 && c.blue() < c.green() - 50;
}
bool IsGrey(const QColor& c) {
    return std::abs(c.red() - c.blue()) < 20 && std::abs(c.green() - c.blue()) < 20;
}

TEST_P(FaceplateTest, KeyCapsHaveTheColourOfTheirKind) {
    for (const KeyLegend& key : KeyLegends()) {
        const QRect r = ToQRect(KeyRect(key.code));
        const QPoint capPoint(r.left() + 4, r.bottom() - 6);  // beside the legend, on the cap
        for (const QImage* image : {&faces_.normal, &faces_.lit}) {
            const QColor cap(image->pixel(capPoint));
            switch (key.family) {
                case KeyFamily::Digit: EXPECT_TRUE(IsBlue(cap)) << key.code; break;
                case KeyFamily::Shift: EXPECT_TRUE(IsYellow(cap)) << key.code; break;
                case KeyFamily::Function: EXPECT_TRUE(IsGrey(cap)) << key.code; break;
            }
        }
    }
}

// Every key carries its shifted legend in yellow above its primary legend:
// some yellow in the band, and in the cap some pixels far from the cap colour.
TEST_P(FaceplateTest, EveryKeyShowsItsLegends) {
    for (const KeyLegend& key : KeyLegends()) {
        const QRect r = ToQRect(KeyRect(key.code));
        int yellow = 0;
        for (int y = r.top() + 2; y < r.top() + 11; ++y) {
            for (int x = r.left() + 2; x < r.right() - 2; ++x) {
                yellow += IsYellow(QColor(faces_.normal.pixel(x, y))) ? 1 : 0;
            }
        }
        if (key.family != KeyFamily::Shift) {
            EXPECT_GE(yellow, std::u16string_view(key.shifted).empty() ? 0 : 6) << key.code;
        }

        const QColor cap(faces_.normal.pixel(r.left() + 4, r.bottom() - 6));
        int ink = 0;
        for (int y = r.top() + 12; y < r.bottom() - 3; ++y) {
            for (int x = r.left() + 3; x < r.right() - 3; ++x) {
                const QColor c(faces_.normal.pixel(x, y));
                ink += std::abs(c.lightness() - cap.lightness()) > 90 ? 1 : 0;
            }
        }
        EXPECT_GE(ink, 4) << key.code;
    }
}

INSTANTIATE_TEST_SUITE_P(Artwork, FaceplateTest,
                         ::testing::Values(Source::Drawn, Source::Committed), [](const auto& test) {
                             return std::string(test.param == Source::Drawn ? "Drawn"
                                                                            : "Committed");
                         });

TEST(Icons, HaveTheirSizesAndATransparentBackground) {
    struct Case {
        QImage image;
        QSize size;
    };
    const Case cases[] = {
        {DrawCalculatorIcon(16, g_fontFamily), {16, 16}},
        {DrawCalculatorIcon(32, g_fontFamily), {32, 32}},
        {DrawCalculatorIcon(256, g_fontFamily), {256, 256}},
        {DrawAboutIcon(g_fontFamily), {32, 32}},
        {QImage(QStringLiteral(RPN_COMMITTED_RESOURCES "/icon_app_48.png")), {48, 48}},
        {QImage(QStringLiteral(RPN_COMMITTED_RESOURCES "/icon_about.png")), {32, 32}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(c.image.size(), c.size);
        EXPECT_EQ(qAlpha(c.image.pixel(0, 0)), 0) << c.size.width();
        EXPECT_EQ(qAlpha(c.image.pixel(c.size.width() / 2, c.size.height() / 2)), 255)
            << c.size.width();
    }
}

TEST(CommandBar, HoldsSevenDistinctPictures) {
    const QImage strip = DrawCommandBarStrip(g_fontFamily);
    ASSERT_EQ(strip.size(), QSize(112, 16));
    EXPECT_EQ(QImage(QStringLiteral(RPN_COMMITTED_RESOURCES "/commandbar.png")).size(),
              QSize(112, 16));
    for (int i = 0; i < 7; ++i) {
        const QImage cell = strip.copy(16 * i, 0, 16, 16);
        int opaque = 0;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) opaque += qAlpha(cell.pixel(x, y)) > 128 ? 1 : 0;
        }
        EXPECT_GT(opaque, 40) << "picture " << i;
        for (int j = 0; j < i; ++j) EXPECT_NE(cell, strip.copy(16 * j, 0, 16, 16)) << i << " " << j;
    }
}

// The committed files are exactly what the generators draw now: a change to
// the drawing code comes with its regenerated pictures (generate-artwork.sh).
TEST(Artwork, CommittedPicturesAreUpToDate) {
    struct Case {
        std::string file;
        QImage drawn;
    };
    std::vector<Case> cases = {
        {"faceplate_normal.png", DrawFaceplate(FaceplateLook::Normal, g_fontFamily)},
        {"faceplate_lit.png", DrawFaceplate(FaceplateLook::Lit, g_fontFamily)},
        {"commandbar.png", DrawCommandBarStrip(g_fontFamily)},
        {"icon_about.png", DrawAboutIcon(g_fontFamily)},
    };
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        cases.push_back(
            {"icon_app_" + std::to_string(size) + ".png", DrawCalculatorIcon(size, g_fontFamily)});
    }
    for (const Case& c : cases) {
        const QImage committed(QStringLiteral(RPN_COMMITTED_RESOURCES "/") +
                               QString::fromStdString(c.file));
        EXPECT_EQ(committed.convertToFormat(QImage::Format_ARGB32),
                  c.drawn.convertToFormat(QImage::Format_ARGB32))
            << c.file << " is stale: run tools/generate-artwork.sh";
    }
}

}  // namespace
}  // namespace rpn::tools
