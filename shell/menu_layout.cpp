#include "shell/menu_layout.h"

#include <QAction>
#include <QActionGroup>
#include <QIcon>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <initializer_list>

#include "shell/command_ids.h"
#include "shell/icons.h"
#include "shell/zoom_setting.h"

namespace rpn::shell {
namespace {

QAction* AddItem(QMenu& menu, const QString& text, int id) {
    QAction* action = menu.addAction(text);
    action->setData(id);
    return action;
}

}  // namespace

void BuildMenuBar(QMenuBar& bar) {
    QMenu* file = bar.addMenu(QStringLiteral("&File"));
    AddItem(*file, QStringLiteral("&Save State"), cmd::kSaveState);
    AddItem(*file, QStringLiteral("&Load State"), cmd::kLoadState);
    AddItem(*file, QStringLiteral("R&eset State"), cmd::kResetState);
    file->addSeparator();
    AddItem(*file, QStringLiteral("Recent File"), cmd::kRecentFileFirst)->setEnabled(false);
    file->addSeparator();
    QAction* clicks = AddItem(*file, QStringLiteral("&Audible Clicks"), cmd::kAudibleClicks);
    clicks->setCheckable(true);
    clicks->setChecked(true);
    QMenu* brightness = file->addMenu(QStringLiteral("&Brightness"));
    auto* group = new QActionGroup(brightness);
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (int level = 4; level >= -4; --level) {
        QAction* item = AddItem(*brightness, QString::number(level), cmd::kBrightnessZero + level);
        item->setCheckable(true);
        group->addAction(item);
    }
    QMenu* zoom = file->addMenu(QStringLiteral("&Zoom"));
    auto* zoomGroup = new QActionGroup(zoom);
    for (size_t i = 0; i < kZoomLevels.size(); ++i) {
        QString text = QStringLiteral("%1 %").arg(kZoomLevels[i]);
        if (kZoomLevels[i] == 100) text += QStringLiteral("\tCtrl+0");
        QAction* item = AddItem(*zoom, text, cmd::kZoomFirst + static_cast<int>(i));
        item->setCheckable(true);
        zoomGroup->addAction(item);
    }
    AddItem(*file, QStringLiteral("&Trail\tCtrl+T"), cmd::kTrail)->setCheckable(true);
    AddItem(*file, QStringLiteral("&High Contrast"), cmd::kHighContrast)->setCheckable(true);
    file->addSeparator();
    AddItem(*file, QStringLiteral("E&xit"), cmd::kAppExit);

    QMenu* edit = bar.addMenu(QStringLiteral("&Edit"));
    AddItem(*edit, QStringLiteral("&Undo\tCtrl+Z"), cmd::kEditUndo);
    AddItem(*edit, QStringLiteral("&Redo\tCtrl+Y"), cmd::kEditRedo);
    edit->addSeparator();
    AddItem(*edit, QStringLiteral("Cu&t\tCtrl+X"), cmd::kEditCut);
    AddItem(*edit, QStringLiteral("&Copy\tCtrl+C"), cmd::kEditCopy);
    AddItem(*edit, QStringLiteral("&Paste\tCtrl+V"), cmd::kEditPaste);

    QMenu* store = bar.addMenu(QStringLiteral("&STO"));
    for (int n = 0; n <= 9; ++n) AddItem(*store, QString::number(n), cmd::StoreId(n));
    QMenu* recall = bar.addMenu(QStringLiteral("&RCL"));
    for (int n = 0; n <= 9; ++n) AddItem(*recall, QString::number(n), cmd::RecallId(n));

    QMenu* help = bar.addMenu(QStringLiteral("&Help"));
    AddItem(*help, QStringLiteral("&About Zoq's RPN..."), cmd::kAppAbout);
    AddItem(*help, QStringLiteral("&Keyboard"), cmd::kHelpKeyboard);
}

void BuildCommandBar(QToolBar& bar) {
    const auto picture = [](int index) { return CommandBarIcon(index); };
    struct Button {
        int image;
        const char* tip;
        int id;
    };
    const auto addButtons = [&](std::initializer_list<Button> buttons) {
        for (const Button& button : buttons) {
            bar.addAction(picture(button.image), QString::fromLatin1(button.tip))
                ->setData(button.id);
        }
        bar.addSeparator();
    };
    bar.addSeparator();
    addButtons({{7, "Undo", cmd::kEditUndo}, {8, "Redo", cmd::kEditRedo}});
    addButtons(
        {{1, "Cut", cmd::kEditCut}, {2, "Copy", cmd::kEditCopy}, {3, "Paste", cmd::kEditPaste}});
    bar.addAction(picture(4), QStringLiteral("About"))->setData(cmd::kAppAbout);
    bar.addSeparator();
}

QList<QAction*> BuildAccelerators(QObject* owner) {
    struct Accelerator {
        QKeyCombination keys;
        int id;
    };
    const Accelerator table[] = {
        {Qt::CTRL | Qt::Key_N, cmd::kFileNew},
        {Qt::CTRL | Qt::Key_O, cmd::kFileOpen},
        {Qt::CTRL | Qt::Key_S, cmd::kFileSave},
        {Qt::CTRL | Qt::Key_Z, cmd::kEditUndo},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, cmd::kEditRedo},
        {Qt::CTRL | Qt::Key_Y, cmd::kEditRedo},
        {Qt::CTRL | Qt::Key_X, cmd::kEditCut},
        {Qt::CTRL | Qt::Key_C, cmd::kEditCopy},
        {Qt::CTRL | Qt::Key_V, cmd::kEditPaste},
        {Qt::ALT | Qt::Key_Backspace, cmd::kEditUndo},
        {Qt::SHIFT | Qt::Key_Delete, cmd::kEditCut},
        {Qt::CTRL | Qt::Key_Insert, cmd::kEditCopy},
        {Qt::SHIFT | Qt::Key_Insert, cmd::kEditPaste},
        {QKeyCombination(Qt::Key_F6), cmd::kNextPane},
        {Qt::SHIFT | Qt::Key_F6, cmd::kPreviousPane},
        {Qt::CTRL | Qt::Key_Plus, cmd::kZoomIn},
        {Qt::CTRL | Qt::Key_Equal, cmd::kZoomIn},  // the plus key without Shift
        {Qt::CTRL | Qt::Key_Minus, cmd::kZoomOut},
        {Qt::CTRL | Qt::Key_0, cmd::kZoomFirst},
        {Qt::CTRL | Qt::Key_T, cmd::kTrail},
    };
    QList<QAction*> actions;
    for (const Accelerator& accelerator : table) {
        auto* action = new QAction(owner);
        action->setShortcut(QKeySequence(accelerator.keys));
        action->setShortcutContext(Qt::WindowShortcut);
        action->setData(accelerator.id);
        actions.append(action);
    }
    return actions;
}

QMenu* BrightnessMenu(QMenuBar& bar) {
    const QList<QAction*> menus = bar.actions();
    if (menus.isEmpty() || !menus.first()->menu()) return nullptr;
    // The eighth item while the recent-file list holds at most one path; each
    // further path moves it down by one.
    for (QAction* item : menus.first()->menu()->actions()) {
        QMenu* popup = item->menu();
        if (!popup || popup->actions().isEmpty()) continue;
        const int first = CommandId(*popup->actions().first());
        if (first >= cmd::kBrightnessLowest && first <= cmd::kBrightnessHighest) return popup;
    }
    return nullptr;
}

bool IsZoomKey(const QKeyEvent& event) {
    if (!(event.modifiers() & Qt::ControlModifier)) return false;
    switch (event.key()) {
        case Qt::Key_Plus:
        case Qt::Key_Equal:
        case Qt::Key_Minus:
        case Qt::Key_0: return true;
        default: return false;
    }
}

int CommandId(const QAction& action) {
    if (action.isSeparator() || action.menu()) return 0;
    return action.data().toInt();
}

}  // namespace rpn::shell
