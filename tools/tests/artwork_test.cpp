/*
 * Tests the pictures in two ways: by looking at their pixels and by comparing the committed files
 * with what the drawing code produces now. A global environment first starts Qt and loads the
 * fonts, leaving the family name in g_fontFamily for every drawing call. FaceplateTest then runs
 * the same pixel checks on drawn and committed standard faceplates at each scale, while plain
 * tests cover High Contrast, the icons and the command bar. RPN_COMMITTED_RESOURCES must be a
 * string literal, since file names are joined to it at compile time.
 */
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <QColor>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QXmlStreamReader>

#include "engine/keypad.h"
#include "tools/artwork_fonts.h"
#include "tools/calculator_icon.h"
#include "tools/command_bar_icons.h"
#include "tools/faceplate.h"
#include "tools/key_legends.h"

namespace rpn::tools {
namespace {

// Empty until QtEnvironment::SetUp has run. Static initialisers and test parameters are built
// earlier and cannot use it, so a FaceplateCase carries a source and a scale, and the images are
// loaded in the fixture.
QString g_fontFamily;

// Text needs a QGuiApplication; one lives for the whole run.
class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // Must come before the application object, which chooses its platform plugin when it is
        // built.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app_ = std::make_unique<QGuiApplication>(argc_, argv_);
        const FontLoadResult fonts = LoadArtworkFonts(QString::fromLatin1(kDefaultFontDir));
        // After a fatal failure in a global environment GoogleTest runs none of the tests, so no
        // check sees an empty font family.
        ASSERT_TRUE(fonts.ok) << fonts.error.toStdString();
        g_fontFamily = fonts.family;
    }
    // Ends the application while main is still running, not later when GoogleTest destroys its
    // environments.
    void TearDown() override { app_.reset(); }

private:
    // QGuiApplication keeps a reference to argc and uses argv for its whole life, so both are
    // members, not locals of SetUp. They are declared before app_ and are thus destroyed after it.
    int argc_ = 1;
    // Thirteen letters and the closing zero.
    char name_[14] = "artwork_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QGuiApplication> app_;
};
// Registered during static initialisation, before the tests start. GoogleTest takes ownership of
// the environment, so nothing here deletes it.
[[maybe_unused]] ::testing::Environment* const g_qt =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment);

// The same conversion as in the drawing code: right and bottom are one past the key's last pixel.
QRect ToQRect(const KeyRectangle& r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }

// The faceplates as the generator draws them now, and as committed, at every
// scale they are drawn at.
enum class Source { Drawn, Committed };

struct FaceplateCase {
    Source source;
    int scale;
};

// GoogleTest finds this by argument-dependent lookup and uses it to name the parameter in failure
// messages, so it must stay in the namespace of FaceplateCase.
void PrintTo(const FaceplateCase& c, std::ostream* out) {
    *out << (c.source == Source::Drawn ? "drawn now" : "committed") << " at " << c.scale << "x";
}

struct Faceplates {
    QImage normal;
    QImage lit;
};

// Reads the Standard style, the default of FaceplateFileName. A missing file gives a null image of
// size 0 x 0, which the size check in SetUp reports.
QImage Committed(FaceplateLook look, int scale) {
    return QImage(QStringLiteral(RPN_COMMITTED_RESOURCES "/") + FaceplateFileName(look, scale));
}

Faceplates Load(const FaceplateCase& c) {
    if (c.source == Source::Drawn) {
        return {DrawFaceplate(FaceplateLook::Normal, g_fontFamily, c.scale),
                DrawFaceplate(FaceplateLook::Lit, g_fontFamily, c.scale)};
    }
    return {Committed(FaceplateLook::Normal, c.scale), Committed(FaceplateLook::Lit, c.scale)};
}

// The checks speak in faceplate pixels; at 2x and 3x each reads the picture
// pixel in the middle of the faceplate pixel.
class FaceplateTest : public ::testing::TestWithParam<FaceplateCase> {
protected:
    void SetUp() override {
        faces_ = Load(GetParam());
        scale_ = GetParam().scale;
        // The size is written out, so a changed constant in the header is noticed too. A fatal
        // failure here keeps the test body from running and reading pixels outside the image.
        ASSERT_EQ(faces_.normal.size(), QSize(240, 268) * scale_);
        ASSERT_EQ(faces_.lit.size(), QSize(240, 268) * scale_);
    }
    QRgb At(const QImage& image, int x, int y) const {
        // At 3x faceplate pixel 10 covers 30 to 32 and 31 is read; at 2x it covers 20 and 21 and
        // 21 is read; at 1x the offset is 0.
        return image.pixel(x * scale_ + scale_ / 2, y * scale_ + scale_ / 2);
    }
    QRgb At(const QImage& image, QPoint p) const { return At(image, p.x(), p.y()); }

    Faceplates faces_;
    int scale_ = 1;
};

TEST_P(FaceplateTest, IsOpaqueEverywhere) {
    // Goes over every picture pixel instead of using At, which would see one in nine at 3x.
    for (const QImage* image : {&faces_.normal, &faces_.lit}) {
        for (int y = 0; y < image->height(); ++y) {
            for (int x = 0; x < image->width(); ++x) {
                ASSERT_EQ(qAlpha(image->pixel(x, y)), 255) << x << "," << y;
            }
        }
    }
}

TEST_P(FaceplateTest, DisplayWindowIsOneFlatColourInsideAWhiteFrame) {
    // Position and size are both scaled: at 2x the window starts at 34, 22 and measures 414 x 116.
    // QRect's right() and bottom() are the last pixels inside, hence the <= in the loops.
    const QRect window(kDisplayWindow.topLeft() * scale_, kDisplayWindow.size() * scale_);
    for (const QImage* image : {&faces_.normal, &faces_.lit}) {
        EXPECT_EQ(At(*image, 19, 13), kDisplayWindowColour);
        for (int y = window.top(); y <= window.bottom(); ++y) {
            for (int x = window.left(); x <= window.right(); ++x) {
                ASSERT_EQ(image->pixel(x, y), kDisplayWindowColour) << x << "," << y;
            }
        }
        // One point on each side, between the frame's outer edge and the window. On the right, for
        // example, the window ends before 17 + 207 = 224 and the frame before 7 + 226 = 233, so
        // 228 lies in the white.
        for (const QPoint p : {QPoint(11, 40), QPoint(228, 40), QPoint(120, 7), QPoint(120, 71)}) {
            EXPECT_EQ(At(*image, p), qRgb(255, 255, 255)) << p.x() << "," << p.y();
        }
    }
}

// The program shows the lit picture only inside the rectangle of the key held
// down, so anything the two pictures do not share outside the keys is a fault.
TEST_P(FaceplateTest, LitPictureDiffersOnlyInsideKeys) {
    for (int y = 0; y < faces_.normal.height(); ++y) {
        for (int x = 0; x < faces_.normal.width(); ++x) {
            const int faceX = x / scale_;
            const int faceY = y / scale_;
            // Pixels in the display area are compared whatever KeyFromPoint says about them; below
            // it, only those that belong to no key. The division brings picture pixels back to
            // faceplate pixels, so at 3x columns 30 to 32 all ask about 10.
            if (faceY >= kDisplayAreaHeight && KeyFromPoint(faceX, faceY) != kNoKey) continue;
            ASSERT_EQ(faces_.normal.pixel(x, y), faces_.lit.pixel(x, y)) << x << "," << y;
        }
    }
}

// Averages over every picture pixel of the rectangle, from 0 for black to 1 for white. The + 1 is
// needed because right() and bottom() are inclusive; a 10 x 10 key at 2x sums and divides by 400
// pixels. The rectangle must not be empty.
double MeanLightness(const QImage& image, const QRect& r, int scale) {
    double sum = 0;
    for (int y = r.top() * scale; y < (r.bottom() + 1) * scale; ++y) {
        for (int x = r.left() * scale; x < (r.right() + 1) * scale; ++x) {
            sum += QColor(image.pixel(x, y)).lightnessF();
        }
    }
    return sum / (r.width() * r.height() * scale * scale);
}

TEST_P(FaceplateTest, EveryKeyFillsItsRectangleAndIsLighterWhenLit) {
    for (const KeyLegend& key : KeyLegends()) {
        const QRect r = ToQRect(KeyRect(key.code));
        // Two pixels left of the key, which has to land on the body in the gap and not on a
        // neighbouring key.
        const QColor background(At(faces_.normal, r.left() - 2, r.top() + 10));
        // The key's own outline, not the faceplate, reaches the middle of each edge.
        for (const QPoint p :
             {QPoint(r.center().x(), r.top()), QPoint(r.center().x(), r.bottom()),
              QPoint(r.left(), r.center().y()), QPoint(r.right(), r.center().y())}) {
            EXPECT_NE(QColor(At(faces_.normal, p)), background) << key.code;
        }
        // The margin is a fifth of the whole range from black to white, so a barely lighter key
        // fails.
        EXPECT_GT(MeanLightness(faces_.lit, r, scale_),
                  MeanLightness(faces_.normal, r, scale_) + 0.2)
            << key.code;
    }
}

// These limits hold for both looks. The lower end of a digit cap is 42, 84, 156 when normal and
// 138, 182, 238 when lit, so blue leads red by 114 and 100.
bool IsBlue(const QColor& c) { return c.blue() > c.red() + 60; }
// White fails the last condition, since its blue equals its green; the white legends are therefore
// not counted as yellow.
bool IsYellow(const QColor& c) {
    return c.red() > 180 && c.green() > 140 && c.blue() < c.green() - 50;
}
bool IsGrey(const QColor& c) {
    return std::abs(c.red() - c.blue()) < 20 && std::abs(c.green() - c.blue()) < 20;
}

TEST_P(FaceplateTest, KeyCapsHaveTheColourOfTheirKind) {
    for (const KeyLegend& key : KeyLegends()) {
        const QRect r = ToQRect(KeyRect(key.code));
        // The cap is inset by 2 at the sides and 3 at the bottom, so this point lies on its face,
        // clear of the rounded corner and the lip.
        const QPoint capPoint(r.left() + 4, r.bottom() - 6);  // beside the legend, on the cap
        for (const QImage* image : {&faces_.normal, &faces_.lit}) {
            const QColor cap(At(*image, capPoint));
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
        // Rows 2 to 10 of the key lie within the band; the cap starts at row 12.
        for (int y = r.top() + 2; y < r.top() + 11; ++y) {
            for (int x = r.left() + 2; x < r.right() - 2; ++x) {
                yellow += IsYellow(QColor(At(faces_.normal, x, y))) ? 1 : 0;
            }
        }
        // The F key is left out because its band is yellow itself, so the count would say nothing
        // about a legend.
        if (key.family != KeyFamily::Shift) {
            EXPECT_GE(yellow, std::u16string_view(key.shifted).empty() ? 0 : 6) << key.code;
        }

        const QColor cap(At(faces_.normal, r.left() + 4, r.bottom() - 6));
        int ink = 0;
        for (int y = r.top() + 12; y < r.bottom() - 3; ++y) {
            for (int x = r.left() + 3; x < r.right() - 3; ++x) {
                const QColor c(At(faces_.normal, x, y));
                // Lightness runs from 0 to 255 here. The cap's gradient shifts it by less than 30
                // and the highlight line by about 70 at most, so neither passes 90, while a white
                // legend on a grey cap differs by about 180.
                ink += std::abs(c.lightness() - cap.lightness()) > 90 ? 1 : 0;
            }
        }
        // Kept low so that the smallest legend, the decimal point, can pass. At reads one sample
        // per faceplate pixel, so the limit means the same at every scale.
        EXPECT_GE(ink, 4) << key.code;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Artwork, FaceplateTest,
    ::testing::Values(FaceplateCase{Source::Drawn, 1}, FaceplateCase{Source::Committed, 1},
                      FaceplateCase{Source::Drawn, 2}, FaceplateCase{Source::Committed, 2},
                      FaceplateCase{Source::Drawn, 3}, FaceplateCase{Source::Committed, 3}),
    [](const auto& test) {
        // Gives names such as "Drawn1x" and "Committed3x". GoogleTest requires them to be unique
        // and made of letters, digits and underscores.
        return std::string(test.param.source == Source::Drawn ? "Drawn" : "Committed") +
               std::to_string(test.param.scale) + "x";
    });

// The larger pictures are drawn from the same geometry, not enlarged: reduced
// to 1x they come close to the 1x picture everywhere, yet differ from the 1x
// picture enlarged pixel for pixel.
TEST(Faceplate, LargerScalesAreTheSamePictureDrawnFiner) {
    const QImage one = DrawFaceplate(FaceplateLook::Normal, g_fontFamily, 1);
    for (const int scale : {2, 3}) {
        const QImage drawn = DrawFaceplate(FaceplateLook::Normal, g_fontFamily, scale);
        // Smooth scaling blends neighbouring pixels, which makes the reduced picture comparable
        // with one drawn at 1x. The plain scaled() below only repeats pixels.
        const QImage reduced =
            drawn.scaled(one.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QImage enlarged = one.scaled(drawn.size());  // pixel for pixel
        double difference = 0;
        for (int y = 0; y < one.height(); ++y) {
            for (int x = 0; x < one.width(); ++x) {
                difference += std::abs(qGray(one.pixel(x, y)) - qGray(reduced.pixel(x, y)));
            }
        }
        // The mean difference in grey per pixel, out of 255. Some is expected, since edges and
        // glyphs fall differently on a finer grid.
        EXPECT_LT(difference / (one.width() * one.height()), 6.0) << scale << "x";
        // Both sides are brought to one format, so that a difference in format alone cannot
        // satisfy the check.
        EXPECT_NE(drawn.convertToFormat(QImage::Format_ARGB32),
                  enlarged.convertToFormat(QImage::Format_ARGB32))
            << scale << "x";
    }
}

// The High Contrast pictures keep what the program relies on: a flat window
// it reads its background from, and a lit picture that differs only in keys.
TEST(Faceplate, HighContrastKeepsAFlatWindowAndLitKeysOnly) {
    for (const int scale : kFaceplateScales) {
        const QImage normal =
            DrawFaceplate(FaceplateLook::Normal, g_fontFamily, scale, FaceplateStyle::HighContrast);
        const QImage lit =
            DrawFaceplate(FaceplateLook::Lit, g_fontFamily, scale, FaceplateStyle::HighContrast);
        ASSERT_EQ(normal.size(), QSize(240, 268) * scale);
        const QRect window(kDisplayWindow.topLeft() * scale, kDisplayWindow.size() * scale);
        for (int y = window.top(); y <= window.bottom(); ++y) {
            for (int x = window.left(); x <= window.right(); ++x) {
                // Only the normal picture is checked against the colour. The window lies above
                // kDisplayAreaHeight, so the loop below compares all of it with the lit picture.
                ASSERT_EQ(normal.pixel(x, y), kHighContrastWindowColour) << x << "," << y;
            }
        }
        for (int y = 0; y < normal.height(); ++y) {
            for (int x = 0; x < normal.width(); ++x) {
                if (y / scale >= kDisplayAreaHeight &&
                    KeyFromPoint(x / scale, y / scale) != kNoKey) {
                    continue;
                }
                ASSERT_EQ(normal.pixel(x, y), lit.pixel(x, y)) << scale << "x " << x << "," << y;
            }
        }
    }
}

// The command bar and the About box are drawn anew at 2x and 3x.
TEST(Icons, LargerScalesAreDrawnNotEnlarged) {
    for (const int scale : {2, 3}) {
        const QImage strip = DrawCommandBarStrip(g_fontFamily, scale);
        ASSERT_EQ(strip.size(), QSize(144, 16) * scale);
        // scaled() repeats pixels by default, so a strip that was merely enlarged would be equal
        // here and fail.
        EXPECT_NE(strip, DrawCommandBarStrip(g_fontFamily).scaled(strip.size()));
        const QImage about = DrawAboutIcon(g_fontFamily, scale);
        ASSERT_EQ(about.size(), QSize(32, 32) * scale);
        EXPECT_NE(about, DrawAboutIcon(g_fontFamily).scaled(about.size()));
    }
}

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
        // Fatal, because a missing file loads as a null image and the pixel reads below need a
        // valid one.
        ASSERT_EQ(c.image.size(), c.size);
        // The corner must be clear and the centre solid, which catches both a filled background
        // and an empty picture.
        EXPECT_EQ(qAlpha(c.image.pixel(0, 0)), 0) << c.size.width();
        EXPECT_EQ(qAlpha(c.image.pixel(c.size.width() / 2, c.size.height() / 2)), 255)
            << c.size.width();
    }
}

TEST(CommandBar, HoldsNineDistinctPictures) {
    const QImage strip = DrawCommandBarStrip(g_fontFamily);
    ASSERT_EQ(strip.size(), QSize(144, 16));
    EXPECT_EQ(QImage(QStringLiteral(RPN_COMMITTED_RESOURCES "/commandbar.png")).size(),
              QSize(144, 16));
    for (int i = 0; i < 9; ++i) {
        const QImage cell = strip.copy(16 * i, 0, 16, 16);
        int opaque = 0;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) opaque += qAlpha(cell.pixel(x, y)) > 128 ? 1 : 0;
        }
        // More than 40 of the 256 pixels must be over half opaque, so a blank or nearly blank cell
        // fails.
        EXPECT_GT(opaque, 40) << "picture " << i;
        // With j below i each pair is compared once, 36 pairs for nine pictures.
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
    // Ends up with 24 files: four faceplates, a strip and an About icon at each of three scales,
    // and six application icons. A picture added to make-artwork needs its entry here too, or its
    // file is not compared.
    std::vector<Case> cases;
    for (const int scale : kFaceplateScales) {
        for (const FaceplateStyle style :
             {FaceplateStyle::Standard, FaceplateStyle::HighContrast}) {
            for (const FaceplateLook look : {FaceplateLook::Normal, FaceplateLook::Lit}) {
                cases.push_back({FaceplateFileName(look, scale, style).toStdString(),
                                 DrawFaceplate(look, g_fontFamily, scale, style)});
            }
        }
        cases.push_back(
            {CommandBarFileName(scale).toStdString(), DrawCommandBarStrip(g_fontFamily, scale)});
        cases.push_back(
            {AboutIconFileName(scale).toStdString(), DrawAboutIcon(g_fontFamily, scale)});
    }
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        cases.push_back(
            {"icon_app_" + std::to_string(size) + ".png", DrawCalculatorIcon(size, g_fontFamily)});
    }
    for (const Case& c : cases) {
        const QImage committed(QStringLiteral(RPN_COMMITTED_RESOURCES "/") +
                               QString::fromStdString(c.file));
        // A PNG may load in another format than the one it was drawn in, so both are converted
        // before comparing. A missing file stays a null image and fails as well. EXPECT lets one
        // run list every stale file.
        EXPECT_EQ(committed.convertToFormat(QImage::Format_ARGB32),
                  c.drawn.convertToFormat(QImage::Format_ARGB32))
            << c.file << " is stale: run tools/generate-artwork.sh";
    }
}

TEST(Artwork, CommittedScalableIconIsUpToDate) {
    QFile committed(QStringLiteral(RPN_COMMITTED_RESOURCES "/icon_app.svg"));
    ASSERT_TRUE(committed.open(QIODevice::ReadOnly));
    // Compares byte for byte, so even a change in spacing or line ends counts as stale.
    EXPECT_EQ(committed.readAll().toStdString(),
              DrawScalableIcon(QString::fromLatin1(kDefaultFontDir)).toStdString())
        << "icon_app.svg is stale: run tools/generate-artwork.sh";
}

// The desktop shows the scalable icon with whatever fonts it has: the number
// must come as outlines, and every shape must lie on the 32 x 32 grid.
TEST(Icons, ScalableIconIsWellFormedWithoutText) {
    QXmlStreamReader svg(DrawScalableIcon(QString::fromLatin1(kDefaultFontDir)));
    int paths = 0;
    while (!svg.atEnd()) {
        // Only start tags matter here. Malformed input makes atEnd() true, which ends the loop,
        // and the error is then reported by the hasError() check below.
        if (svg.readNext() != QXmlStreamReader::StartElement) continue;
        const QXmlStreamAttributes a = svg.attributes();
        if (svg.name() == QStringLiteral("svg")) {
            EXPECT_EQ(a.value(QStringLiteral("viewBox")), QStringLiteral("0 0 32 32"));
        }
        EXPECT_NE(svg.name(), QStringLiteral("text"));
        if (svg.name() == QStringLiteral("path")) {
            ++paths;
            EXPECT_TRUE(a.value(QStringLiteral("d")).startsWith(QStringLiteral("M")));
        }
        if (svg.name() == QStringLiteral("rect")) {
            // A missing attribute reads as 0, so a rectangle without a width or height fails right
            // > x or bottom > y. One at x 4 with width 24 ends at 28 and passes.
            const double x = a.value(QStringLiteral("x")).toDouble();
            const double y = a.value(QStringLiteral("y")).toDouble();
            const double right = x + a.value(QStringLiteral("width")).toDouble();
            const double bottom = y + a.value(QStringLiteral("height")).toDouble();
            EXPECT_TRUE(x >= 0 && y >= 0 && right <= 32 && bottom <= 32 && right > x && bottom > y)
                << a.value(QStringLiteral("x")).toString().toStdString() << ","
                << a.value(QStringLiteral("y")).toString().toStdString();
        }
    }
    EXPECT_FALSE(svg.hasError()) << svg.errorString().toStdString();
    // Exactly one outline is expected, the number; none would mean it was left out.
    EXPECT_EQ(paths, 1);
}

}  // namespace
}  // namespace rpn::tools
