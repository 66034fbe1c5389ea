// The faceplate as assistive technologies see it, through Qt's accessibility
// interfaces, with the change events recorded instead of sent to a bridge.

#include <iterator>
#include <vector>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleEvent>
#include <QAccessibleTextInterface>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "engine/display_reading.h"
#include "engine/key_codes.h"
#include "engine/key_names.h"
#include "engine/key_table.h"
#include "shell/accessibility/view_accessibility.h"
#include "shell/command_ids.h"
#include "shell/tests/shell_fixture.h"

using rpn::shell::testing::ShellFixture;
namespace cmd = rpn::shell::cmd;
namespace key = rpn::key;

namespace {

struct Recorded {
    QAccessible::Event type;
    QAccessibleInterface* target;
};
QList<Recorded> g_events;
// The words of each notification shown, as a screen reader reads them then.
QStringList g_announced;

void Record(QAccessibleEvent* event) {
    QAccessibleInterface* target = event->accessibleInterface();
    g_events.append({event->type(), target});
    if (event->type() == QAccessible::ObjectShow && target &&
        target->role() == QAccessible::Notification && target->childCount() == 1) {
        g_announced.append(target->child(0)->text(QAccessible::Name));
    }
}

void ClearRecords() {
    g_events.clear();
    g_announced.clear();
}

QRect Global(const QWidget& view, const rpn::KeyRectangle& r) {
    return {view.mapToGlobal(QPoint(r.left, r.top)), QSize(r.right - r.left, r.bottom - r.top)};
}

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        shell_ = std::make_unique<ShellFixture>();
        QVERIFY(shell_->Open());
        QVERIFY(shell_->ShowAndWait());
        previousSink_ = rpn::shell::accessibility::SetEventSink(Record);
        ClearRecords();
    }
    void cleanup() {
        shell_.reset();
        rpn::shell::accessibility::SetEventSink(previousSink_);
    }

    void faceplateHoldsTheDisplayAndTheThirtyKeys() {
        QAccessibleInterface* face = Face();
        QVERIFY(face);
        QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Calculator"));
        QVERIFY(face->childCount() >= 31);

        QAccessibleInterface* display = face->child(0);
        QCOMPARE(display->role(), QAccessible::EditableText);
        QVERIFY(display->state().readOnly);
        QVERIFY(display->state().focusable);
        QCOMPARE(display->parent(), face);
        QCOMPARE(display->text(QAccessible::Name), QStringLiteral("Display"));
        // The text: the reading, then the stack and the modes.
        const QString reading = QString::fromStdString(rpn::DisplayReading(shell_->Doc()));
        QCOMPARE(display->textInterface()->text(0, -1),
                 reading + QStringLiteral("; ") +
                     QString::fromStdString(rpn::DisplayDescription(shell_->Doc())));
        QVERIFY(display->textInterface()->text(0, -1).contains(QStringLiteral("SCI 6, degrees")));
        QVERIFY(QRect(shell_->View().mapToGlobal(QPoint(0, 0)), shell_->View().size())
                    .contains(display->rect()));

        // The keys in the order of their codes, ENTER once: its lower half,
        // a code of its own on the keypad, is no second key.
        int index = 1;
        for (int code = 1; code <= rpn::kKeyCount; ++code) {
            if (code == key::kEnterLowerHalf) continue;
            QAccessibleInterface* button = face->child(index);
            QCOMPARE(button->role(), QAccessible::Button);
            QCOMPARE(button->text(QAccessible::Name), QString::fromStdString(rpn::KeyName(code)));
            QCOMPARE(button->text(QAccessible::Description),
                     QString::fromStdString(rpn::KeyboardDescription(code)));
            QCOMPARE(button->rect(), Global(shell_->View(), rpn::KeyRect(code)));
            QCOMPARE(face->indexOfChild(button), index);
            QCOMPARE(face->child(index), button);  // made once, kept
            QVERIFY(button->actionInterface());
            QCOMPARE(button->actionInterface()->actionNames(),
                     QStringList{QAccessibleActionInterface::pressAction()});
            ++index;
        }
        QCOMPARE(index, rpn::kKeyCount);
        QStringList names;
        for (int i = 1; i < index; ++i) names << face->child(i)->text(QAccessible::Name);
        QCOMPARE(names.count(QStringLiteral("enter")), 1);

        // After the keys, the status line: unseen notifications, each with a label.
        QAccessibleInterface* status = face->child(rpn::kKeyCount);
        QCOMPARE(status->role(), QAccessible::StatusBar);
        QVERIFY(status->state().invisible);
        QCOMPARE(face->indexOfChild(status), rpn::kKeyCount);
        QVERIFY(status->childCount() > 1);
        for (int i = 0; i < status->childCount(); ++i) {
            QAccessibleInterface* notification = status->child(i);
            QCOMPARE(notification->role(), QAccessible::Notification);
            QCOMPARE(notification->parent(), status);
            QCOMPARE(status->indexOfChild(notification), i);
            QCOMPARE(notification->child(0)->role(), QAccessible::StaticText);
            QCOMPARE(notification->child(0)->parent(), notification);
        }
    }

    void pointsFindTheKeyOrTheDisplayUnderThem() {
        QAccessibleInterface* face = Face();
        const QWidget& view = shell_->View();
        QCOMPARE(face->childAt(Global(view, rpn::KeyRect(key::kSeven)).center().x(),
                               Global(view, rpn::KeyRect(key::kSeven)).center().y()),
                 face->child(key::kSeven));
        // The lower half of ENTER belongs to ENTER except for its last pixel row.
        const QPoint lowerHalf = view.mapToGlobal(QPoint(60, 248));
        QCOMPARE(face->childAt(lowerHalf.x(), lowerHalf.y()), face->child(key::kEnter));
        const QPoint display = view.mapToGlobal(QPoint(120, 40));
        QCOMPARE(face->childAt(display.x(), display.y()), face->child(0));
        const QPoint between = view.mapToGlobal(QPoint(38, 100));
        QCOMPARE(face->childAt(between.x(), between.y()), nullptr);
    }

    void keyRectanglesFollowTheViewsScale() {
        shell_->View().setFixedSize(480, 536);
        QAccessibleInterface* seven = Face()->child(key::kSeven);
        const rpn::KeyRectangle r = rpn::KeyRect(key::kSeven);
        QCOMPARE(seven->rect(), QRect(shell_->View().mapToGlobal(QPoint(2 * r.left, 2 * r.top)),
                                      QSize(2 * (r.right - r.left), 2 * (r.bottom - r.top))));
        const QPoint centre = seven->rect().center();
        QCOMPARE(Face()->childAt(centre.x(), centre.y()), seven);
    }

    void pressActionTapsTheKey() {
        QAccessibleInterface* face = Face();
        rpn::shell::CRPNDoc& doc = shell_->Doc();
        doc.bAudibleClicks = true;
        for (int code : {key::kThree, key::kEnter, key::kFour, key::kPlus}) {
            Key(code)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        }
        QCOMPARE(doc.RegX, 7.0);
        QCOMPARE(doc.CurrentKey, 0);
        QCOMPARE(shell_->click.plays, 4);
        QAccessibleInterface* display = face->child(0);
        QVERIFY(display->textInterface()->text(0, -1).startsWith(QLatin1Char('7')));
        QCOMPARE(display->textInterface()->characterCount(),
                 display->textInterface()->text(0, -1).size());
        // ENTER pressed again, as found under a point of its lower half.
        const QPoint lowerHalf = shell_->View().mapToGlobal(QPoint(60, 248));
        face->childAt(lowerHalf.x(), lowerHalf.y())
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(doc.RegY, 7.0);
    }

    // Every way the display changes is announced, once, with the new reading:
    // a press, a keyboard key, a menu command, a paste. The display itself
    // sends no change: screen readers would speak that too.
    void displayChangesAreAnnouncedOnce_data() {
        QTest::addColumn<int>("way");
        QTest::newRow("press action") << 0;
        QTest::newRow("keyboard key") << 1;
        QTest::newRow("paste") << 2;
        QTest::newRow("recall") << 3;
        QTest::newRow("tap") << 4;
    }
    void displayChangesAreAnnouncedOnce() {
        QFETCH(int, way);
        QAccessibleInterface* display = Face()->child(0);
        shell_->Doc().RegS[2] = 5;
        ClearRecords();
        switch (way) {
            case 0:
                Face()
                    ->child(key::kSeven)
                    ->actionInterface()
                    ->doAction(QAccessibleActionInterface::pressAction());
                break;
            case 1: {
                // A key acts on the release of a press the view received.
                QKeyEvent press(QEvent::KeyPress, Qt::Key_7, {});
                QApplication::sendEvent(&shell_->View(), &press);
                QKeyEvent release(QEvent::KeyRelease, Qt::Key_7, {});
                QApplication::sendEvent(&shell_->View(), &release);
                break;
            }
            case 2:
                QGuiApplication::clipboard()->setText(QStringLiteral("7"));
                QVERIFY(shell_->Frame().RouteCommand(rpn::shell::cmd::kEditPaste));
                break;
            case 3: QVERIFY(shell_->Frame().RouteCommand(rpn::shell::cmd::RecallId(2))); break;
            case 4: {
                const rpn::KeyRectangle r = rpn::KeyRect(key::kSeven);
                const QPoint centre((r.left + r.right) / 2, (r.top + r.bottom) / 2);
                QTest::mouseClick(&shell_->View(), Qt::LeftButton, {}, centre);
                break;
            }
        }
        auto count = [display](QAccessible::Event type) {
            return std::count_if(g_events.begin(), g_events.end(), [&](const Recorded& e) {
                return e.type == type && e.target == display;
            });
        };
        QCOMPARE(g_announced,
                 QStringList{QString::fromStdString(rpn::SpokenReading(shell_->Doc()))});
        QCOMPARE(count(QAccessible::NameChanged), 0);
        // The new text once, for a braille line; it is the announcement that
        // is spoken.
        QCOMPARE(count(QAccessible::TextUpdated), 1);

        // Nothing changed, nothing said or shown.
        ClearRecords();
        shell_->Doc().UpdateAllViews(nullptr);
        QVERIFY(g_announced.isEmpty());
        QCOMPARE(count(QAccessible::TextUpdated), 0);
    }

    void shiftKeyIsCheckedWhileFunctionModeIsSet() {
        QAccessibleInterface* shift = Face()->child(key::kShift);
        QVERIFY(shift->state().checkable);
        QVERIFY(!shift->state().checked);
        shift->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(shell_->Doc().FunctionMode);
        QVERIFY(shift->state().checked);
        const bool stateSent =
            std::any_of(g_events.begin(), g_events.end(), [&](const Recorded& e) {
                return e.type == QAccessible::StateChanged && e.target == shift;
            });
        QVERIFY(stateSent);
        QVERIFY(Face()->child(0)->textInterface()->text(0, -1).contains(QStringLiteral("F shift")));
        QVERIFY(!Face()->child(key::kSeven)->state().checkable);
    }

    // A change that leaves the reading as it was is told briefly; one that
    // changes the reading is told by the reading alone. The notifications take
    // turns, and each keeps its words until its turn comes again.
    void statusChangesAreAnnouncedBriefly() {
        const struct {
            int key;
            const char* said;
        } steps[] = {
            {key::kShift, "F shift on"}, {key::kShift, "F shift off"}, {key::kShift, "F shift on"},
            {key::kZero, "STO"},         {key::kThree, "stored in 3"}, {key::kSeven, "7"},
            {key::kShift, "F shift on"}, {key::kFour, "F shift off"},
        };
        QList<QAccessibleInterface*> shown;
        for (const auto& step : steps) {
            ClearRecords();
            Key(step.key)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            QCOMPARE(g_announced, QStringList{QString::fromUtf8(step.said)});
            for (const Recorded& e : g_events) {
                if (e.type == QAccessible::ObjectShow) shown.append(e.target);
            }
        }
        QAccessibleInterface* status = Face()->child(rpn::kKeyCount);
        QCOMPARE(shown.size(), int(std::size(steps)));
        const int turns = status->childCount();
        QCOMPARE(int(std::size(steps)), 2 * turns);
        for (int i = 0; i < turns; ++i) {
            QCOMPARE(shown.at(i), status->child(i));
            QCOMPARE(shown.at(i + turns), status->child(i));
            QCOMPARE(status->child(i)->child(0)->text(QAccessible::Name),
                     QString::fromUtf8(steps[i + turns].said));
        }
    }

    // The keyboard goes to the view, and what the keys do shows on the
    // display: the display is the focused object while the view is, and its
    // focus is told after the view's own.
    void displayTakesTheFocusWithTheView() {
        QAccessibleInterface* face = Face();
        QAccessibleInterface* display = face->child(0);
        shell_->View().clearFocus();
        QVERIFY(!display->state().focused);
        ClearRecords();
        shell_->View().setFocus();
        QVERIFY(shell_->View().hasFocus());
        QTRY_VERIFY(std::any_of(g_events.begin(), g_events.end(), [&](const Recorded& e) {
            return e.type == QAccessible::Focus && e.target == display;
        }));
        QVERIFY(display->state().focused);
        QCOMPARE(face->focusChild(), display);
    }

    void registerItemsAreNamedWithoutOpeningTheirMenus() {
        // 7, then STO 3 on the keys.
        for (int code : {key::kSeven, key::kShift, key::kZero, key::kThree}) {
            Key(code)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        }
        QCOMPARE(shell_->Doc().RegS[3], 7.0);
        for (const QString& title : {QStringLiteral("&STO"), QStringLiteral("&RCL")}) {
            QMenu* menu = nullptr;
            for (QAction* action : shell_->Frame().menuBar()->actions()) {
                if (action->text() == title) menu = action->menu();
            }
            QVERIFY(menu);
            QVERIFY(!menu->isVisible());
            QAccessibleInterface* item = QAccessible::queryAccessibleInterface(menu)->child(3);
            const QString prefix = title.mid(1) + QStringLiteral(" 3: ");
            // Said as briefly as a result; shown as the display lays it out.
            QCOMPARE(item->text(QAccessible::Name), prefix + QStringLiteral("7"));
            QCOMPARE(menu->actions().at(3)->text(), prefix + QStringLiteral(" 7.000000 00"));
            QCOMPARE(item->role(), QAccessible::MenuItem);
            QCOMPARE(item->parent()->object(), menu);
        }
    }

    void menuItemsAreNamedWithoutTheirShortcuts() {
        QMenu* edit = nullptr;
        for (QAction* action : shell_->Frame().menuBar()->actions()) {
            if (action->text() == QStringLiteral("&Edit")) edit = action->menu();
        }
        QVERIFY(edit);
        QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(edit);
        const struct {
            const char* name;
            const char* accelerator;
        } items[] = {{"Undo", "Ctrl+Z"},
                     {"Redo", "Ctrl+Y"},
                     {"Cut", "Ctrl+X"},
                     {"Copy", "Ctrl+C"},
                     {"Paste", "Ctrl+V"}};
        std::vector<QAccessibleInterface*> named;  // the items, without separators
        for (int i = 0; i < menu->childCount(); ++i) {
            QAccessibleInterface* item = menu->child(i);
            QCOMPARE(menu->indexOfChild(item), i);
            if (item->role() != QAccessible::Separator) named.push_back(item);
        }
        QCOMPARE(named.size(), std::size(items));
        for (size_t i = 0; i < named.size(); ++i) {
            QCOMPARE(named[i]->text(QAccessible::Name), QString::fromUtf8(items[i].name));
            QCOMPARE(named[i]->text(QAccessible::Accelerator),
                     QString::fromUtf8(items[i].accelerator));
        }
        // Pressing the item runs its command, as choosing it does.
        shell_->Doc().RegX = 42;
        shell_->Doc().UpdateDisplay();
        QGuiApplication::clipboard()->clear();
        named[3]->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("42"));
    }

    // The bar's titles are the bar's items, shown, each named as a menu and
    // holding its menu, whose parent they are: also the titles the bar has no
    // room for, which Qt lists in a popup of its own as well.
    void menuBarTitlesAreShowingMenus() {
        QMenuBar* bar = shell_->Frame().menuBar();
        shell_->Frame().show();
        QVERIFY(QTest::qWaitForWindowExposed(&shell_->Frame()));
        QAccessibleInterface* barAccessible = QAccessible::queryAccessibleInterface(bar);
        QStringList titles;
        for (QAction* title : bar->actions()) {
            QAccessibleInterface* item = QAccessible::queryAccessibleInterface(title);
            QVERIFY(item);
            titles << item->text(QAccessible::Name);
            QCOMPARE(item->parent(), barAccessible);
            QCOMPARE(barAccessible->indexOfChild(item), bar->actions().indexOf(title));
            QVERIFY(!item->state().invisible);
            QVERIFY(item->state().hasPopup);
            QAccessibleInterface* menu = item->child(0);
            QCOMPARE(menu->object(), title->menu());
            QCOMPARE(menu->parent(), item);
            QAccessibleInterface* first = menu->child(0);
            QCOMPARE(first->parent(), menu);
            QCOMPARE(first->parent()->parent(), item);
        }
        QCOMPARE(titles, (QStringList{QStringLiteral("File menu"), QStringLiteral("Edit menu"),
                                      QStringLiteral("View menu"), QStringLiteral("STO menu"),
                                      QStringLiteral("RCL menu"), QStringLiteral("Help menu"),
                                      QStringLiteral("Programs menu")}));
    }

    // Submenus are menus; an item that can be checked says when it is not;
    // an item's mnemonic and shortcut are its key binding, in the
    // "mnemonic;path;accelerator" form readers take apart.
    void menuItemsTellSubmenusCheckStatesAndKeys() {
        QMenu* file = shell_->Frame().menuBar()->actions().at(0)->menu();
        QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(file);
        QMap<QString, QAccessibleInterface*> items;
        for (int i = 0; i < menu->childCount(); ++i) {
            items.insert(menu->child(i)->text(QAccessible::Name), menu->child(i));
        }
        QVERIFY(items.contains(QStringLiteral("Brightness menu")));
        QAccessibleInterface* clicks = items.value(QStringLiteral("Audible Clicks"));
        QVERIFY(clicks);
        QAction* clicksAction = qobject_cast<QAction*>(clicks->object());
        clicksAction->setChecked(false);
        QVERIFY(clicks->state().checkable);
        QVERIFY(!clicks->state().checked);
        QCOMPARE(clicks->text(QAccessible::Description), QStringLiteral("not checked"));
        clicksAction->setChecked(true);
        QVERIFY(clicks->state().checked);
        QCOMPARE(clicks->text(QAccessible::Description), QString());
        QCOMPARE(clicks->actionInterface()->keyBindingsForAction(
                     QAccessibleActionInterface::pressAction()),
                 (QStringList{QStringLiteral("Alt+A"), QString(), QString()}));

        QMenu* edit = shell_->Frame().menuBar()->actions().at(1)->menu();
        QAccessibleInterface* undo = QAccessible::queryAccessibleInterface(edit)->child(0);
        QCOMPARE(undo->actionInterface()->keyBindingsForAction(
                     QAccessibleActionInterface::pressAction()),
                 (QStringList{QStringLiteral("Alt+U"), QString(), QStringLiteral("Ctrl+Z")}));
    }

    // The look and the panels are the View menu's; File keeps the calculator's.
    void viewMenuHoldsTheTrailTheLookAndTheZoom() {
        QStringList titles;
        QMap<QString, QStringList> items;
        for (QAction* title : shell_->Frame().menuBar()->actions()) {
            QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(title->menu());
            const QString name = title->text().remove(QLatin1Char('&'));
            for (int i = 0; i < menu->childCount(); ++i) {
                items[name] << menu->child(i)->text(QAccessible::Name);
            }
        }
        QCOMPARE(items.value(QStringLiteral("View")),
                 (QStringList{QStringLiteral("Trail"), QStringLiteral("Programs"),
                              QStringLiteral("High Contrast"), QStringLiteral("Decimal Point"),
                              QStringLiteral("Zoom menu")}));
        for (const QString& moved : {QStringLiteral("Trail"), QStringLiteral("High Contrast"),
                                     QStringLiteral("Zoom menu")}) {
            QVERIFY2(!items.value(QStringLiteral("File")).contains(moved), qPrintable(moved));
        }
    }

    // Changes of the window that move no focus are said once in words.
    void trailAndLookChangesAreAnnounced() {
        QVERIFY(Face());
        ClearRecords();
        const int ids[] = {cmd::kTrail, cmd::kTrail, cmd::kHighContrast, cmd::kHighContrast};
        for (const int id : ids) QVERIFY(shell_->Frame().RouteCommand(id));
        QCOMPARE(
            g_announced,
            (QStringList{QStringLiteral("Trail shown"), QStringLiteral("Trail hidden"),
                         QStringLiteral("High Contrast on"), QStringLiteral("High Contrast off")}));
    }

private:
    QAccessibleInterface* Face() { return QAccessible::queryAccessibleInterface(&shell_->View()); }
    // The faceplate's child for a key code: the keys follow the display in
    // the order of their codes, without the lower half of ENTER.
    QAccessibleInterface* Key(int code) {
        return Face()->child(code < key::kEnterLowerHalf ? code : code - 1);
    }

    std::unique_ptr<ShellFixture> shell_;
    rpn::shell::accessibility::EventSink previousSink_ = nullptr;
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
