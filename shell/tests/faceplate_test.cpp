// Faceplate brightness on 5-5-5 pixels, the held key from the lit picture,
// the radio mark of the Brightness menu, and the pictures as carried.

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QResource>
#include <QTest>

#include "shell/command_ids.h"
#include "shell/faceplate_brightness.h"
#include "shell/faceplate_images.h"
#include "shell/high_contrast_setting.h"
#include "shell/packed_picture.h"
#include "shell/tests/shell_fixture.h"

using rpn::shell::AdjustPixel;
using rpn::shell::PackPixel;
using rpn::shell::testing::ShellFixture;

namespace {

// Puts one 5-bit value into all three fields of a 5-5-5 pixel, bit 15 clear: 16 gives 0x4210. The
// channel must lie in 0 to 31, or it spills into the neighbouring field.
uint16_t Grey(int channel) { return static_cast<uint16_t>(channel << 10 | channel << 5 | channel); }

// "same", or where the two pictures first differ inside the rectangle.
QString CompareRegion(const QImage& a, const QImage& b, const rpn::KeyRectangle& r) {
    // Right and bottom are excluded, and the rectangle must lie inside both pictures.
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            // Rebuilding each pixel with qRgb sets its alpha to 255, so pictures that differ in
            // alpha alone count as the same.
            if (qRgb(qRed(a.pixel(x, y)), qGreen(a.pixel(x, y)), qBlue(a.pixel(x, y))) !=
                qRgb(qRed(b.pixel(x, y)), qGreen(b.pixel(x, y)), qBlue(b.pixel(x, y)))) {
                return QStringLiteral("differ at %1,%2: %3 %4")
                    .arg(x)
                    .arg(y)
                    .arg(a.pixel(x, y), 0, 16)
                    .arg(b.pixel(x, y), 0, 16);
            }
        }
    }
    // Returning text instead of a bool lets a failing QCOMPARE print the place and both pixels.
    return QStringLiteral("same");
}

}  // namespace

// The tests climb from pixel arithmetic to whole windows. Where something must survive a restart,
// a second fixture is opened on the first one's profile path.
class FaceplateTest : public QObject {
    Q_OBJECT
private slots:
    void everyLevelOnSampleChannels_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("expected");
        const int steps[] = {0, 3, 7, 11, 15};
        for (int level = -4; level <= 4; ++level) {
            // The table holds the step for each size of level, and the sign chooses between adding
            // and subtracting. Results stop at the ends of the 5-bit range: level 4 on channel 20
            // would give 35 and becomes 31, level -2 on channel 1 would give -6 and becomes 0.
            const int step = steps[level < 0 ? -level : level];
            for (int channel : {0, 1, 10, 16, 20, 28, 31}) {
                const int expected =
                    level >= 0 ? std::min(31, channel + step) : std::max(0, channel - step);
                QTest::addRow("level %d channel %d", level, channel)
                    << level << channel << expected;
            }
        }
        // Levels a damaged profile may hold: the step wraps modulo 32.
        QTest::newRow("level 8 saturates") << 8 << 1 << 31;
        // Going from 30 to 0 takes a step of at least 30, far beyond the 15 of the menu's last
        // level.
        QTest::newRow("level -8 empties") << -8 << 30 << 0;
        QTest::newRow("level 9 wraps to step 2") << 9 << 10 << 12;
        QTest::newRow("level -9 wraps to step 2") << -9 << 10 << 8;
        // The lowest int has no positive counterpart in int, so negating it would overflow. The
        // expected value is taken from BrightnessStep itself; the row checks that AdjustPixel
        // agrees with it and stops at 0.
        QTest::newRow("lowest int level")
            << std::numeric_limits<int>::min() << 20
            << std::max(0, 20 - rpn::shell::BrightnessStep(std::numeric_limits<int>::min()));
    }
    void everyLevelOnSampleChannels() {
        QFETCH(int, level);
        QFETCH(int, channel);
        QFETCH(int, expected);
        // The same channel in each position, and a set bit 15 that always clears.
        QCOMPARE(AdjustPixel(Grey(channel), level), Grey(expected));
        // Red carries the tested channel, green is 5, blue is 31 and bit 15 is set. The fields
        // must be clamped separately: at level -2 the step of 7 would take green below 0, and
        // without its own clamp it would borrow from red.
        const uint16_t mixed = static_cast<uint16_t>(0x8000 | channel << 10 | 5 << 5 | 31);
        const uint16_t adjusted = AdjustPixel(mixed, level);
        QCOMPARE(adjusted >> 10 & 0x1F, expected);
        // Bit 15 is checked for the adjusting levels and left out at level 0.
        if (level != 0) QCOMPARE(adjusted & 0x8000, 0);
    }

    void packingKeepsTheTopFiveBits() {
        QCOMPARE(PackPixel(180, 241, 235), static_cast<uint16_t>(22 << 10 | 30 << 5 | 29));
        QCOMPARE(PackPixel(7, 255, 8), static_cast<uint16_t>(0 << 10 | 31 << 5 | 1));
    }

    void levelsNeverCompoundAndLevelZeroIsThePicture() {
        ShellFixture shell;
        QVERIFY(shell.Open());
        rpn::shell::CRPNView& view = shell.View();
        const QImage pristine = rpn::shell::LoadNormalFace();
        QCOMPARE(view.NormalFace(), pristine);

        // The command ids run in step with the levels, so the id minus kBrightnessZero is the
        // level.
        view.OnBrightness(rpn::shell::cmd::kBrightnessZero + 4);
        const QImage direct = view.NormalFace();
        view.OnBrightness(rpn::shell::cmd::kBrightnessZero - 4);
        view.OnBrightness(rpn::shell::cmd::kBrightnessZero + 4);
        QCOMPARE(view.NormalFace(), direct);
        QCOMPARE(shell.Doc().Brightness, 4);
        // Row 20, column 30 of a picture 240 pixels wide. The flat index works because a row of
        // 240 two-byte pixels is 480 bytes, a multiple of four, so QImage adds no padding.
        const uint16_t sample =
            reinterpret_cast<const uint16_t*>(pristine.constBits())[20 * 240 + 30];
        QCOMPARE(reinterpret_cast<const uint16_t*>(direct.constBits())[20 * 240 + 30],
                 AdjustPixel(sample, 4));

        // A document update re-applies the stored level without changing it.
        shell.Doc().KeyboardKey(0);
        // Re-applying has to start from the loaded picture: a channel of 10 is shown as 25 at
        // level 4, and a second pass over the shown pixels would make it 31.
        QCOMPARE(view.NormalFace(), direct);
        QCOMPARE(shell.Doc().Brightness, 4);
        // Clamping loses information, as channels 16 and 20 both end at 31 on level 4, so the
        // original can come back only from an unadjusted picture.
        view.OnBrightness(rpn::shell::cmd::kBrightnessZero);
        QCOMPARE(view.NormalFace(), pristine);
    }

    void heldKeyShowsTheUnadjustedLitPicture() {
        ShellFixture shell;
        QVERIFY(shell.Open());
        QVERIFY(shell.ShowAndWait());
        rpn::shell::CRPNView& view = shell.View();
        view.OnBrightness(rpn::shell::cmd::kBrightnessZero - 4);
        const QImage lit = rpn::shell::LoadLitFace();
        const rpn::KeyRectangle seven = rpn::KeyRect(9);

        QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(99, 137));
        // repaint() paints at once instead of queueing, so Picture() is current when it is
        // compared. It needs a visible widget, hence ShowAndWait above.
        view.repaint();
        QCOMPARE(CompareRegion(view.Picture(), lit, seven), QStringLiteral("same"));
        // Elsewhere the darkened faceplate.
        const rpn::KeyRectangle eight = rpn::KeyRect(10);
        QCOMPARE(CompareRegion(view.Picture(), view.NormalFace(), eight), QStringLiteral("same"));

        QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(99, 137));
        view.repaint();
        QCOMPARE(CompareRegion(view.Picture(), view.NormalFace(), seven), QStringLiteral("same"));
    }

    // High Contrast shows its own pictures, moves the brightness half as far,
    // lights the F key while the shift is on, and is kept for the next start.
    void highContrastLookIsKeptAndKeepsItsContrast() {
        using rpn::shell::FaceplateStyle;
        ShellFixture shell;
        QVERIFY(shell.Open());
        rpn::shell::CRPNView& view = shell.View();
        QVERIFY(!view.HighContrast());
        QVERIFY(shell.Frame().RouteCommand(rpn::shell::cmd::kHighContrast));
        QVERIFY(view.HighContrast());
        view.OnBrightness(rpn::shell::cmd::kBrightnessZero + 4);
        // The offsets below assume rows of 240 pixels, so the view is first brought to scale 1.
        view.RenderAt(1.0);
        const QImage pristine = rpn::shell::LoadNormalFace(1.0, FaceplateStyle::HighContrast);
        QVERIFY(pristine != rpn::shell::LoadNormalFace());
        for (const int offset : {20 * 240 + 30, 150 * 240 + 100, 250 * 240 + 20}) {
            const uint16_t sample = reinterpret_cast<const uint16_t*>(pristine.constBits())[offset];
            // Level 4 moves a channel by 7 here, against 15 in the standard look.
            QCOMPARE(reinterpret_cast<const uint16_t*>(view.NormalFace().constBits())[offset],
                     rpn::shell::AdjustPixelBy(sample, 7));
        }

        const rpn::KeyRectangle f = rpn::KeyRect(25);
        const QImage lit = rpn::shell::LoadLitFace(1.0, FaceplateStyle::HighContrast);
        shell.Doc().FunctionMode = true;
        // The view is still at level 4, yet the F key must match the lit picture as loaded,
        // without any adjustment.
        QCOMPARE(CompareRegion(view.RenderAt(1.0), lit, f), QStringLiteral("same"));
        shell.Doc().FunctionMode = false;
        QCOMPARE(CompareRegion(view.RenderAt(1.0), view.NormalFace(), f), QStringLiteral("same"));
        shell.Frame().close();

        ShellFixture again(shell.ProfilePath());
        QVERIFY(again.Open());
        QVERIFY(again.View().HighContrast());
        // Turned off, the standard look comes back exactly, the shift unlit.
        QVERIFY(again.Frame().RouteCommand(rpn::shell::cmd::kHighContrast));
        again.View().OnBrightness(rpn::shell::cmd::kBrightnessZero);
        again.Doc().FunctionMode = true;
        again.View().RenderAt(1.0);
        QCOMPARE(again.View().NormalFace(), rpn::shell::LoadNormalFace());
        // FunctionMode is on, but in the standard look the F key keeps its normal picture.
        QCOMPARE(CompareRegion(again.View().Picture(), again.View().NormalFace(), f),
                 QStringLiteral("same"));
    }

    // A kept choice wins over the desktop's theme; anything else in the file
    // (hand-edited or damaged) leaves the desktop's wish.
    void highContrastChoiceAndDesktopTheme_data() {
        QTest::addColumn<QString>("gtkTheme");
        QTest::addColumn<QString>("stored");  // "-" for no value
        QTest::addColumn<bool>("on");
        QTest::newRow("no theme, no choice") << ""
                                             << "-" << false;
        QTest::newRow("HighContrast theme") << "HighContrast"
                                            << "-" << true;
        QTest::newRow("HighContrastInverse theme") << "HighContrastInverse"
                                                   << "-" << true;
        QTest::newRow("dark theme") << "Adwaita:dark"
                                    << "-" << false;
        QTest::newRow("chosen off under HighContrast") << "HighContrast"
                                                       << "false" << false;
        QTest::newRow("chosen on") << ""
                                   << "true" << true;
        QTest::newRow("damaged value") << "HighContrast"
                                       << "maybe" << true;
        // QSettings reads an unquoted comma in an INI value as a list, so this is not a single
        // true or false and the desktop's wish, here none, decides.
        QTest::newRow("damaged list") << ""
                                      << "true,false" << false;
    }
    void highContrastChoiceAndDesktopTheme() {
        QFETCH(QString, gtkTheme);
        QFETCH(QString, stored);
        QFETCH(bool, on);
        const QByteArray before = qgetenv("GTK_THEME");
        qputenv("GTK_THEME", gtkTheme.toUtf8());
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("RPN.conf"));
        // Without a stored value no file is written at all. The block also matters: the QFile
        // closes at its end, which flushes the line before the fixture opens the profile.
        if (stored != QLatin1String("-")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("[Window]\nHighContrast=" + stored.toUtf8() + "\n");
        }
        ShellFixture shell(path);
        // The desktop's wish is worked out here, while GTK_THEME still holds the test's theme.
        rpn::shell::HighContrastSetting setting(shell.Profile().Settings(),
                                                rpn::shell::DesktopAsksForHighContrast());
        // Put back before the comparison, because a failing QCOMPARE returns from the function at
        // once and the theme would leak into later tests.
        qputenv("GTK_THEME", before);
        QCOMPARE(setting.On(), on);
    }

    void storedLevelIsShownAndMarkedFromTheFirstPicture() {
        ShellFixture shell;
        QVERIFY(shell.Open());
        // The level is set in the document alone, without the menu command, so the mark and
        // picture seen after reopening must come from the stored value.
        shell.Doc().Brightness = -2;
        shell.Frame().close();
        ShellFixture again(shell.ProfilePath());
        QVERIFY(again.Open());
        QCOMPARE(again.Doc().Brightness, -2);
        QMenu* menu = again.Frame().BrightnessMenu();
        QVERIFY(menu);
        QStringList checked;
        for (QAction* item : menu->actions()) {
            if (item->isChecked()) checked << item->text();
        }
        QCOMPARE(checked, QStringList{QStringLiteral("-2")});
        QImage expected = rpn::shell::LoadNormalFace();
        // The expected picture is built independently of the view, by adjusting all 240 * 268
        // pixels of the loaded face in place.
        rpn::shell::ApplyBrightness(
            std::span<uint16_t>(rpn::shell::FacePixels(expected), size_t{240 * 268}), -2);
        QCOMPARE(again.View().NormalFace(), expected);

        // A level outside the menu's range marks no item and stays as stored.
        again.Doc().Brightness = 12;
        // Assigning the field notifies nobody; the update makes the menu's marks follow the new
        // level.
        again.Doc().UpdateAllViews(nullptr);
        for (QAction* item : menu->actions()) QVERIFY(!item->isChecked());
        QCOMPARE(again.Doc().Brightness, 12);
    }

    // The program carries the pictures unpacked; what it draws must be the
    // artwork pixel for pixel, at every scale and in both looks.
    void carriedPicturesAreTheArtwork_data() {
        QTest::addColumn<QString>("resource");
        QTest::addColumn<QString>("artwork");
        const char* const looks[][3] = {{"139", "141", "faceplate_"},
                                        {"hc139", "hc141", "faceplate_hc_"}};
        for (const auto& look : looks) {
            for (const char* suffix : {"", "@2x", "@3x"}) {
                for (int lit = 0; lit < 2; ++lit) {
                    const QString resource =
                        QStringLiteral(":/images/%1%2.rgb")
                            .arg(QLatin1String(look[lit]), QLatin1String(suffix));
                    const QString artwork =
                        QStringLiteral(RPN_SHELL_RESOURCE_DIR "/%1%2%3.png")
                            .arg(QLatin1String(look[2]), QLatin1String(lit ? "lit" : "normal"),
                                 QLatin1String(suffix));
                    QTest::newRow(qPrintable(resource)) << resource << artwork;
                }
            }
        }
    }
    void carriedPicturesAreTheArtwork() {
        QFETCH(QString, resource);
        QFETCH(QString, artwork);
        const QImage expected = QImage(artwork).convertToFormat(QImage::Format_RGB32);
        // Fails here when the artwork file cannot be read, before two empty pictures could pass as
        // equal.
        QVERIFY(!expected.isNull());
        const QImage carried = rpn::shell::UnpackPicture(QResource(resource).uncompressedData());
        // Equal sizes must be established first, since the comparison below reads both pictures
        // over the expected one's full extent.
        QCOMPARE(carried.size(), expected.size());
        QCOMPARE(carried.format(), QImage::Format_RGB32);
        const rpn::KeyRectangle whole{0, 0, expected.width(), expected.height()};
        QCOMPARE(CompareRegion(carried, expected, whole), QStringLiteral("same"));
    }

    // Anything but a whole packed picture is no picture, never a read past
    // its end.
    void damagedPackedPictureIsRefused_data() {
        // The rows start from one valid packing of a 3 by 2 picture and spoil one thing each. The
        // edits rely on its layout: eight bytes of magic, the width in bytes 8 to 11, the height
        // in bytes 12 to 15, then the pixels.
        QTest::addColumn<QByteArray>("packed");
        QImage small(3, 2, QImage::Format_RGB32);
        small.fill(qRgb(10, 20, 30));
        const QByteArray whole = rpn::shell::PackPicture(small);
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("magic only") << whole.left(8);
        QTest::newRow("one byte short") << whole.chopped(1);
        QTest::newRow("one byte long") << whole + 'x';
        QByteArray foreign = whole;
        foreign[0] = 'X';
        QTest::newRow("foreign magic") << foreign;
        QByteArray huge = whole;
        // With all four bytes at 0xFF the width is huge whichever byte order is used.
        huge[8] = '\xff';
        huge[9] = '\xff';
        huge[10] = '\xff';
        huge[11] = '\xff';
        QTest::newRow("width past the limit") << huge;
        QByteArray empty = whole;
        empty[12] = empty[13] = empty[14] = empty[15] = 0;
        QTest::newRow("no rows") << empty;
    }
    void damagedPackedPictureIsRefused() {
        QFETCH(QByteArray, packed);
        QVERIFY(rpn::shell::UnpackPicture(packed).isNull());
    }

    void packedPictureRoundTrips() {
        // The sides differ and each channel follows its own formula, so swapped axes or swapped
        // channels would show. The values stay within a byte: red reaches 200, green 160, and blue
        // falls to 95.
        QImage picture(5, 3, QImage::Format_ARGB32);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 5; ++x)
                picture.setPixel(x, y, qRgba(x * 50, y * 80, 255 - x * 40, 128));
        }
        const QImage back = rpn::shell::UnpackPicture(rpn::shell::PackPicture(picture));
        QCOMPARE(back.size(), picture.size());
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 5; ++x) {
                // The alpha channel is not carried: the faceplate is opaque.
                QCOMPARE(back.pixel(x, y), qRgb(x * 50, y * 80, 255 - x * 40));
            }
        }
    }
};

RPN_SHELL_TEST_MAIN(FaceplateTest)
#include "faceplate_test.moc"
