// The window under a 16 pt application font: the menu titles no longer fit
// the faceplate's width, so the window grows and keeps the faceplate centred;
// every title shows in full and opens its menu by its Alt key.

#include <cstdlib>

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>

#include "shell/tests/shell_fixture.h"

using rpn::shell::testing::ShellFixture;

class LargeFontTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QFont font = QApplication::font();
        font.setPointSize(16);
        QApplication::setFont(font);
    }

    void everyMenuTitleShowsAndOpensByItsAltKey() {
        ShellFixture shell;
        QVERIFY(shell.Open());
        QVERIFY(shell.ShowAndWait());
        QMenuBar* bar = shell.Frame().menuBar();
        QCOMPARE(bar->font().pointSize(), 16);
        const QImage screenshot = shell.Frame().grab().toImage();
        screenshot.save(QDir::temp().filePath(QStringLiteral("rpn-large-font.png")));

        // The faceplate keeps its size, centred under the wider bar.
        const QWidget& view = shell.View();
        QCOMPARE(view.size(), QSize(240, 268));
        QVERIFY2(shell.Frame().width() > 240, qPrintable(QString::number(shell.Frame().width())));
        const QPoint viewAt = view.mapTo(&shell.Frame(), QPoint(0, 0));
        QVERIFY(std::abs(viewAt.x() - (shell.Frame().width() - view.width()) / 2) <= 1);

        // No title is hidden behind the bar's extension button.
        for (const QToolButton* button : bar->findChildren<QToolButton*>()) {
            QVERIFY2(!button->isVisible(), "the bar shows its extension");
        }
        const QList<QAction*> menus = bar->actions();
        QCOMPARE(menus.size(), 7);
        for (QAction* menu : menus) {
            const QRect title = bar->actionGeometry(menu);
            QVERIFY2(!title.isEmpty() && bar->rect().contains(title),
                     qPrintable(menu->text() + QStringLiteral(" at %1..%2 of %3")
                                                   .arg(title.left())
                                                   .arg(title.right())
                                                   .arg(bar->width())));
        }

        const Qt::Key letters[] = {Qt::Key_F, Qt::Key_E, Qt::Key_V, Qt::Key_S,
                                   Qt::Key_R, Qt::Key_H, Qt::Key_P};
        for (int i = 0; i < 7; ++i) {
            QTest::keyClick(&shell.Frame(), letters[i], Qt::AltModifier);
            QMenu* popup = menus[i]->menu();
            QTRY_VERIFY2(popup->isVisible(), qPrintable(menus[i]->text()));
            popup->close();
            QTRY_VERIFY(!popup->isVisible());
        }
    }
};

RPN_SHELL_TEST_MAIN(LargeFontTest)
#include "large_font_test.moc"
