// Draws every picture of the calculator window into one folder:
//   make-artwork OUTPUT_DIR [FONT_DIR]
// FONT_DIR holds DejaVuSans.ttf and DejaVuSans-Bold.ttf.

#include <cstdio>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>

#include "tools/artwork_fonts.h"
#include "tools/calculator_icon.h"
#include "tools/command_bar_icons.h"
#include "tools/faceplate.h"

namespace {

// Reports a failure and returns false instead of ending the program, so main can go on with the
// other pictures.
bool Save(const QImage& image, const QDir& dir, const char* name) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "make-artwork: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // Wrong usage exits with 2; a failure in the work itself exits with 1.
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: make-artwork OUTPUT_DIR [FONT_DIR]\n");
        return 2;
    }
    // Has to be set before the QGuiApplication is built, which is when Qt picks its platform
    // plugin. The offscreen one needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QString fontDir = argc == 3 ? QString::fromLocal8Bit(argv[2])
                                      : QString::fromLatin1(rpn::tools::kDefaultFontDir);
    const rpn::tools::FontLoadResult fonts = rpn::tools::LoadArtworkFonts(fontDir);
    if (!fonts.ok) {
        std::fprintf(stderr, "make-artwork: %s\n", qPrintable(fonts.error));
        return 1;
    }

    // The folder must exist already; it is not created here.
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.exists()) {
        std::fprintf(stderr, "make-artwork: no folder %s\n", argv[1]);
        return 1;
    }

    using rpn::tools::FaceplateLook;
    using rpn::tools::FaceplateStyle;
    bool ok = true;
    for (const int scale : rpn::tools::kFaceplateScales) {
        for (const FaceplateStyle style :
             {FaceplateStyle::Standard, FaceplateStyle::HighContrast}) {
            for (const FaceplateLook look : {FaceplateLook::Normal, FaceplateLook::Lit}) {
                // Held in a variable because constData() points into it and must stay valid while
                // Save runs.
                const QByteArray name =
                    rpn::tools::FaceplateFileName(look, scale, style).toLatin1();
                // Save stands to the left of && so that it runs even when ok is already false.
                // With the operands swapped, the first failure would skip all later pictures.
                ok = Save(rpn::tools::DrawFaceplate(look, fonts.family, scale, style), out,
                          name.constData()) &&
                     ok;
            }
        }
        const QByteArray strip = rpn::tools::CommandBarFileName(scale).toLatin1();
        ok = Save(rpn::tools::DrawCommandBarStrip(fonts.family, scale), out, strip.constData()) &&
             ok;
        const QByteArray about = rpn::tools::AboutIconFileName(scale).toLatin1();
        ok = Save(rpn::tools::DrawAboutIcon(fonts.family, scale), out, about.constData()) && ok;
    }

    for (const int size : {16, 32, 48, 64, 128, 256}) {
        const QByteArray name = "icon_app_" + QByteArray::number(size) + ".png";
        ok = Save(rpn::tools::DrawCalculatorIcon(size, fonts.family), out, name.constData()) && ok;
    }
    QFile svg(out.filePath(QStringLiteral("icon_app.svg")));
    const QByteArray scalable = rpn::tools::DrawScalableIcon(fontDir);
    // The order matters: opening for writing empties the file, so an icon that could not be drawn
    // is caught first and leaves an existing file as it was. write() returns a negative count on
    // failure.
    if (scalable.isEmpty() || !svg.open(QIODevice::WriteOnly) || svg.write(scalable) < 0) {
        std::fprintf(stderr, "make-artwork: cannot write %s\n", qPrintable(svg.fileName()));
        ok = false;
    }
    return ok ? 0 : 1;
}
