// The program's pictures on a 3x desktop: drawn for that scale, not the 1x
// bitmaps enlarged. Run with QT_SCALE_FACTOR=3.

#include <QAction>
#include <QLabel>
#include <QTest>
#include <QToolBar>

#include "shell/about_dlg.h"
#include "shell/icons.h"
#include "shell/menu_layout.h"
#include "shell/tests/shell_fixture.h"

using rpn::shell::testing::ShellFixture;

namespace {

// The share of the pixels of `a` that differ from `b` by more than an eighth
// of the range in some channel, alpha included.
double DifferentShare(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    if (x.size() != y.size()) return 1.0;
    int different = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int column = 0; column < x.width(); ++column) {
            const QRgb p = x.pixel(column, row);
            const QRgb q = y.pixel(column, row);
            const int distance =
                std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            different += distance > 32 ? 1 : 0;
        }
    }
    return static_cast<double>(different) / (x.width() * x.height());
}

// The 3x picture of `icon` at `edge` logical pixels is drawn finer: it
// differs from the 1x picture enlarged three times, by either resampling.
QString CheckDrawnAtThree(const QIcon& icon, int edge) {
    const QImage three = icon.pixmap(QSize(edge, edge), 3.0).toImage();
    const QImage one = icon.pixmap(QSize(edge, edge), 1.0).toImage();
    if (three.size() != QSize(3 * edge, 3 * edge) || one.size() != QSize(edge, edge)) {
        return QStringLiteral("sizes %1x%2 and %3x%4")
            .arg(three.width())
            .arg(three.height())
            .arg(one.width())
            .arg(one.height());
    }
    for (const Qt::TransformationMode mode : {Qt::FastTransformation, Qt::SmoothTransformation}) {
        const QImage enlarged = one.scaled(three.size(), Qt::IgnoreAspectRatio, mode);
        const double share = DifferentShare(three, enlarged);
        if (share < 0.01) {
            return QStringLiteral("only %1 % of the pixels differ from the enlarged 1x picture")
                .arg(share * 100, 0, 'f', 1);
        }
    }
    return QStringLiteral("drawn");
}

}  // namespace

class IconsTest : public QObject {
    Q_OBJECT
private slots:
    void commandBarPicturesAreDrawnForThreeTimes() {
        ShellFixture shell;
        QVERIFY(shell.Open());
        int pictures = 0;
        for (QAction* action : shell.Frame().CommandBar()->actions()) {
            if (action->isSeparator()) continue;
            ++pictures;
            QCOMPARE(CheckDrawnAtThree(action->icon(), 16), QStringLiteral("drawn"));
            // Greyed buttons (Undo, Redo) are drawn from the same picture.
            const QPixmap greyed = action->icon().pixmap(QSize(16, 16), 3.0, QIcon::Disabled);
            QCOMPARE(greyed.size(), QSize(48, 48));
        }
        QCOMPARE(pictures, 6);
    }

    void windowAndAboutPicturesAreDrawnForThreeTimes() {
        QCOMPARE(CheckDrawnAtThree(rpn::shell::WindowIcon(), 32), QStringLiteral("drawn"));
        QCOMPARE(CheckDrawnAtThree(rpn::shell::AboutIcon(), 32), QStringLiteral("drawn"));
    }

    void aboutBoxShowsThePictureOfItsScale() {
        ShellFixture shell;
        QVERIFY(shell.Open());
        rpn::shell::CAboutDlg box(&shell.Frame());
        const auto* label = box.findChild<QLabel*>(QStringLiteral("aboutIcon"));
        QVERIFY(label);
        const QPixmap shown = label->pixmap();
        QCOMPARE(shown.devicePixelRatio(), box.devicePixelRatioF());
        QCOMPARE(shown.size(), QSize(32, 32) * box.devicePixelRatioF());
        QCOMPARE(shown.toImage().convertToFormat(QImage::Format_ARGB32),
                 rpn::shell::AboutIcon()
                     .pixmap(QSize(32, 32), box.devicePixelRatioF())
                     .toImage()
                     .convertToFormat(QImage::Format_ARGB32));
    }
};

RPN_SHELL_TEST_MAIN(IconsTest)
#include "icons_test.moc"
