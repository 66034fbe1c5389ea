// The window at the desktop's scale, whole and fractional: run once per scale
// (QT_SCALE_FACTOR). The picture is drawn in device pixels, not enlarged; taps,
// the lit key and the brightness behave as at 1x.

#include <cmath>

#include <QMouseEvent>
#include <QProcess>
#include <QTest>

#include "shell/command_ids.h"
#include "shell/faceplate_brightness.h"
#include "shell/faceplate_images.h"
#include "shell/framework/qt_drawing_context.h"
#include "shell/tests/shell_fixture.h"

using rpn::shell::DeviceEdge;
using rpn::shell::testing::ShellFixture;

namespace {

constexpr const char* kSavePictureOption = "--save-picture";

// The device-pixel rectangle of a faceplate rectangle.
QRect DeviceRect(int left, int top, int right, int bottom, double scale) {
    const int l = DeviceEdge(left, scale);
    const int t = DeviceEdge(top, scale);
    return QRect(l, t, DeviceEdge(right, scale) - l, DeviceEdge(bottom, scale) - t);
}

// Pixels only: the window's grab carries the ratio, the picture does not.
QImage Rgb32(const QImage& image) {
    QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    pixels.setDevicePixelRatio(1.0);
    return pixels;
}

void SendMouse(QWidget& view, QEvent::Type type, QPointF position) {
    QMouseEvent event(type, position, view.mapToGlobal(position), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&view, &event);
}

// The display with every kind of text: the main line with its separators and
// point, three stack lines, both tags, the shift and a prefix.
void FillDisplay(rpn::shell::CRPNDoc& doc) {
    doc.DisplayMode = u"FIX";
    doc.DisplayPrecision = 2;
    doc.RegX = 1234567.891;
    doc.RegY = -0.5;
    doc.RegZ = 98765.4321;
    doc.RegT = 3;
    doc.FunctionMode = true;
    doc.SuperMode = u"HYP";
    doc.UpdateDisplay();
}

// Sharpness of a region: the share of its area taken by pixels in between
// the region's pure colours (the antialiased rims of glyphs and curves). A
// picture enlarged pixel for pixel keeps the 1x share, since every rim pixel
// becomes a block of rim pixels; drawn at the device's resolution the rims
// stay about one device pixel wide, so the share falls with the scale.
double RimShare(const QImage& image, const QRect& region, const QList<QRgb>& pure, int tolerance) {
    int rim = 0;
    for (int y = region.top(); y <= region.bottom(); ++y) {
        for (int x = region.left(); x <= region.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            bool isPure = false;
            for (const QRgb c : pure) {
                isPure = isPure || (std::abs(qRed(p) - qRed(c)) <= tolerance &&
                                    std::abs(qGreen(p) - qGreen(c)) <= tolerance &&
                                    std::abs(qBlue(p) - qBlue(c)) <= tolerance);
            }
            rim += isPure ? 0 : 1;
        }
    }
    return double(rim) / (region.width() * region.height());
}

// Detail of a region drawn without smoothing, which has no rims to measure:
// the share of its inked faceplate pixels whose device pixels are not all one
// colour. A picture enlarged pixel for pixel has none (at whole scales); drawn
// at the device's resolution, the outlines cut through most of them.
double DetailShare(const QImage& image, const QRect& region, double scale, QRgb window) {
    int inked = 0;
    int detailed = 0;
    for (int y = region.top(); y <= region.bottom(); ++y) {
        for (int x = region.left(); x <= region.right(); ++x) {
            const QRect block = DeviceRect(x, y, x + 1, y + 1, scale);
            bool ink = false;
            bool uniform = true;
            const QRgb first = image.pixel(block.topLeft());
            for (int by = block.top(); by <= block.bottom(); ++by) {
                for (int bx = block.left(); bx <= block.right(); ++bx) {
                    const QRgb p = image.pixel(bx, by);
                    ink = ink || p != window;
                    uniform = uniform && p == first;
                }
            }
            inked += ink ? 1 : 0;
            detailed += ink && !uniform ? 1 : 0;
        }
    }
    return inked == 0 ? 0 : double(detailed) / inked;
}

}  // namespace

class HighDpiTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        shell_ = std::make_unique<ShellFixture>();
        QVERIFY(shell_->Open());
        QVERIFY(shell_->ShowAndWait());
        scale_ = shell_->View().devicePixelRatioF();
    }
    void cleanup() { shell_.reset(); }

    void runsAtTheScaleAsked() {
        const QByteArray asked = qgetenv("QT_SCALE_FACTOR");
        QCOMPARE(scale_, asked.isEmpty() ? 1.0 : asked.toDouble());
    }

    // Logical size as at 1x; the picture has the device's pixels and reaches
    // the window one picture pixel to one device pixel.
    void pictureIsDrawnInDevicePixelsAndShownAsIs() {
        rpn::shell::CRPNView& view = shell_->View();
        QCOMPARE(view.size(), QSize(240, 268));
        FillDisplay(shell_->Doc());
        view.repaint();
        QCOMPARE(view.Picture().size(), rpn::shell::FaceSize(scale_));
        const QImage shown = view.grab().toImage();
        QCOMPARE(shown.size(), view.Picture().size());
        QCOMPARE(Rgb32(shown), Rgb32(view.Picture()));
    }

    // Each key at the device pixel in its middle; key 26 has only the row
    // below ENTER. The key lights exactly its rectangle from the lit picture.
    void tapAtTheDeviceCentreOfEveryKeyPressesIt() {
        rpn::shell::CRPNView& view = shell_->View();
        rpn::shell::CRPNDoc& doc = shell_->Doc();
        doc.bAudibleClicks = true;
        const QImage lit = Rgb32(rpn::shell::LoadLitFace(scale_));
        for (int code = 1; code <= 30; ++code) {
            rpn::KeyRectangle r = rpn::KeyRect(code);
            if (code == 26) r.top = 264;
            const QRect device = DeviceRect(r.left, r.top, r.right, r.bottom, scale_);
            const QPointF centre((device.left() + device.right() + 1) / 2.0,
                                 (device.top() + device.bottom() + 1) / 2.0);
            const QPointF logical = centre / scale_;
            SendMouse(view, QEvent::MouseButtonPress, logical);
            QCOMPARE(doc.CurrentKey, code);
            view.repaint();
            const QRect whole =
                code == 26 ? DeviceRect(r.left, 232, r.right, 265, scale_)
                           : DeviceRect(r.left, rpn::KeyRect(code).top, r.right, r.bottom, scale_);
            QCOMPARE(Rgb32(view.Picture()).copy(whole), lit.copy(whole));
            // Just outside the rectangle the normal faceplate shows.
            QVERIFY(view.Picture().pixel(whole.left() - 1, whole.center().y()) !=
                    lit.pixel(whole.left() - 1, whole.center().y()));
            SendMouse(view, QEvent::MouseButtonRelease, logical);
            QCOMPARE(doc.CurrentKey, 0);
            QCOMPARE(shell_->click.plays, code);
        }
    }

    void brightnessWorksOnTheDevicePicture() {
        rpn::shell::CRPNView& view = shell_->View();
        for (const int level : {3, -4}) {
            view.OnBrightness(rpn::shell::cmd::kBrightnessZero + level);
            QImage expected = rpn::shell::LoadNormalFace(scale_);
            for (int y = 0; y < expected.height(); ++y) {
                auto* row = reinterpret_cast<uint16_t*>(expected.scanLine(y));
                for (int x = 0; x < expected.width(); ++x) {
                    row[x] = rpn::shell::AdjustPixel(row[x], level);
                }
            }
            QCOMPARE(view.NormalFace(), expected);
        }
    }

    // The 1x picture and the device picture side by side: the display texts
    // and, at the scales the faceplate is drawn at, the keys' legends and
    // rounded corners have thinner rims than the 1x picture enlarged. (Between
    // those scales the faceplate is reduced smoothly from the next larger
    // picture, which softens it by design.) The small texts, drawn without
    // smoothing at 1x, have no rims there; their device pixels must show
    // detail that the enlarged picture's blocks lack.
    void textsAndKeyEdgesAreDrawnNotEnlarged() {
        if (scale_ < 1.5) QSKIP("needs a scale of at least 1.5");
        rpn::shell::CRPNView& view = shell_->View();
        FillDisplay(shell_->Doc());
        const QImage one = Rgb32(view.RenderAt(1.0));
        const QImage drawn = Rgb32(view.RenderAt(scale_));
        const QImage enlarged = one.scaled(drawn.size());  // pixel for pixel

        struct Part {
            QRect rect;  // faceplate pixels
            QList<QRgb> pure;
        };
        struct Region {
            const char* name;
            QList<Part> parts;
            int tolerance;  // per channel; the keys' dark colours lie close together
        };
        const QRgb window = one.pixel(19, 13);
        QList<Region> regions = {
            {"main line", {{QRect(28, 11, 187, 26), {window, qRgb(0, 0, 0)}}}, 12},
            {"stack lines", {{QRect(92, 37, 95, 31), {window, qRgb(128, 128, 128)}}}, 12},
            {"shift and prefix", {{QRect(24, 52, 60, 16), {window, qRgb(0, 0, 0)}}}, 12},
        };
        if (scale_ == std::round(scale_)) {
            Region legends{"key legends", {}, 12};
            Region corners{"key corners", {}, 2};
            for (int code : {1, 9, 14, 20, 30}) {
                const rpn::KeyRectangle r = rpn::KeyRect(code);
                // The legend against the cap's top and bottom and the legend's colour.
                legends.parts.append(
                    {QRect(r.left + 3, r.top + 13, r.right - r.left - 6, r.bottom - r.top - 17),
                     {one.pixel(r.left + 4, r.bottom - 6), one.pixel(r.left + 4, r.top + 13),
                      qRgb(255, 255, 255)}});
                // The top-left corner: the body, the key's outline and its band.
                corners.parts.append(
                    {QRect(r.left, r.top, 4, 4),
                     {one.pixel(r.left - 1, r.top + 1), one.pixel(r.left, r.top + 6),
                      one.pixel(r.left + 2, r.top + 6)}});
            }
            regions << legends << corners;
        }
        for (const Region& region : regions) {
            double enlargedRim = 0;
            double drawnRim = 0;
            double area = 0;
            for (const Part& part : region.parts) {
                const QRect device =
                    DeviceRect(part.rect.left(), part.rect.top(), part.rect.right() + 1,
                               part.rect.bottom() + 1, scale_);
                const double pixels = device.width() * device.height();
                enlargedRim += RimShare(enlarged, device, part.pure, region.tolerance) * pixels;
                drawnRim += RimShare(drawn, device, part.pure, region.tolerance) * pixels;
                area += pixels;
            }
            const double enlargedShare = enlargedRim / area;
            const double drawnShare = drawnRim / area;
            if (enlargedShare <= 0.02 && region.parts.size() == 1) {
                // Small text drawn unsmoothed at 1x: no rims to compare.
                const QRect rect = region.parts.front().rect;
                const double enlargedDetail = DetailShare(enlarged, rect, scale_, window);
                const double drawnDetail = DetailShare(drawn, rect, scale_, window);
                qInfo("%s: unsmoothed at 1x, detail enlarged %.3f, drawn %.3f", region.name,
                      enlargedDetail, drawnDetail);
                QVERIFY2(drawnDetail > enlargedDetail + 0.2, region.name);
                continue;
            }
            qInfo("%s: rim share enlarged %.3f, drawn %.3f (%.2f)", region.name, enlargedShare,
                  drawnShare, drawnShare / enlargedShare);
            QVERIFY2(enlargedShare > 0.02, region.name);
            QVERIFY2(drawnShare < enlargedShare * (scale_ >= 2 ? 0.8 : 0.9), region.name);
        }
    }

    // The zoom multiplies with the desktop's scale: 200 % on a 1x desktop is
    // the picture a 2x desktop shows, drawn by another run of this program.
    void zoomTwoHundredOnOneXIsTheScaleTwoPicture() {
        if (scale_ != 1.0) QSKIP("compares a 1x run with a 2x run");
        const QString path = shell_->TempPath(QStringLiteral("scale2.png"));
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {QString::fromLatin1(kSavePictureOption), path});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitCode(), 0);

        shell_->Frame().RouteCommand(rpn::shell::cmd::kZoomFirst + 2);
        QCOMPARE(shell_->View().ZoomPercent(), 200);
        FillDisplay(shell_->Doc());
        shell_->View().repaint();
        QCOMPARE(shell_->View().size(), QSize(480, 536));
        QCOMPARE(Rgb32(shell_->View().Picture()), Rgb32(QImage(path)));
    }

private:
    std::unique_ptr<ShellFixture> shell_;
    double scale_ = 1.0;
};

// With --save-picture PATH: shows the window with the display filled and
// saves its picture, for the comparison across runs above.
int SavePicture(const char* path) {
    ShellFixture shell;
    if (!shell.Open() || !shell.ShowAndWait()) return 1;
    FillDisplay(shell.Doc());
    shell.View().repaint();
    return shell.View().Picture().save(QString::fromLocal8Bit(path), "PNG") ? 0 : 1;
}

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir configDir;
    qputenv("XDG_CONFIG_HOME", configDir.path().toLocal8Bit());
    QApplication app(argc, argv);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configDir.path());
    if (argc == 3 && std::string_view(argv[1]) == kSavePictureOption) return SavePicture(argv[2]);
    rpn::shell::testing::ModalDialogGuard guard;
    app.installEventFilter(&guard);
    HighDpiTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "high_dpi_test.moc"
