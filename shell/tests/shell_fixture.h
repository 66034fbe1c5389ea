/*
 * Builds a working shell for one test in two stages. The constructor makes the profile and the
 * settings objects that sit on it; Open then lends them to a document template, which opens the
 * document. Doc, View, Frame and Template reach through that template, so they may be called only
 * after Open. The public click, messages, dialogs and questions are the test's own ends of the
 * services, to be set up before an action or read after it.
 */
#pragma once
// A document, frame and view made as the program makes them, with the
// profile and the recent-file list in a temporary INI file, a counting click,
// captured messages and scripted answers to the file dialogs and questions.

#include <memory>
#include <optional>
#include <string>

#include <QTemporaryDir>

#include "shell/click_sound.h"
#include "shell/framework/recent_file_list.h"
#include "shell/decimal_point_setting.h"
#include "shell/framework/settings_profile.h"
#include "shell/high_contrast_setting.h"
#include "shell/main_frame.h"
#include "shell/rpn_doc.h"
#include "shell/rpn_doc_template.h"
#include "shell/rpn_view.h"
#include "shell/trail_panel.h"
#include "shell/zoom_setting.h"
#include "shell/tests/test_support.h"

namespace rpn::shell::testing {

class CountingClick final : public ClickPlayer {
public:
    void Play() override { ++plays; }
    int plays = 0;
};

class ShellFixture {
public:
    // `profilePath` empty: a fresh profile file in a temporary folder.
    explicit ShellFixture(const QString& profilePath = {})
        : profilePath_(profilePath.isEmpty() ? dir_.filePath(QStringLiteral("RPN.conf"))
                                             : profilePath) {
        // The profile has to exist first, since the objects below are built on its Settings().
        profile_ = std::make_unique<SettingsProfile>(profilePath_);
        recentFiles_ = std::make_unique<RecentFileList>(profile_->Settings());
        zoom_ = std::make_unique<ZoomSetting>(profile_->Settings());
        highContrast_ = std::make_unique<HighContrastSetting>(profile_->Settings(), false);
        decimalPoint_ = std::make_unique<DecimalPointSetting>(profile_->Settings());
        trailSetting_ = std::make_unique<TrailPanelSetting>(profile_->Settings());
    }

    // Returns the template's own verdict on opening. A second call builds the new template before
    // the assignment destroys the old one.
    bool Open(const std::optional<std::string>& path = std::nullopt) {
        ShellServices services;
        services.profile = profile_.get();
        services.click = &click;
        services.messageBox = messages.Function();
        services.fileDialog = dialogs.Function();
        services.question = questions.Function();
        services.recentFiles = recentFiles_.get();
        services.zoom = zoom_.get();
        services.highContrast = highContrast_.get();
        services.decimalPoint = decimalPoint_.get();
        services.trailSetting = trailSetting_.get();
        services.app = &app_;
        // Captures this, so the fixture must still be alive when the callback runs; synced stays
        // false until then and afterwards holds the result of Sync().
        services.afterClose = [this] { synced = profile_->Sync(); };
        template_ = std::make_unique<CRPNDocTemplate>(std::move(services));
        return template_->OpenDocumentFile(path);
    }

    // Needs Open first; false means the window was not exposed within Qt's default wait.
    bool ShowAndWait() {
        Frame().show();
        return QTest::qWaitForWindowExposed(&Frame());
    }

    CRPNDoc& Doc() { return *template_->Document(); }
    CRPNView& View() { return *template_->View(); }
    CMainFrame& Frame() { return *template_->Frame(); }
    CRPNDocTemplate& Template() { return *template_; }
    SettingsProfile& Profile() { return *profile_; }
    const QStringList& RecentFiles() const { return recentFiles_->Paths(); }
    const QString& ProfilePath() const { return profilePath_; }
    QString TempPath(const QString& name) const { return dir_.filePath(name); }

    CountingClick click;
    MessageLog messages;
    FileDialogScript dialogs;
    QuestionScript questions;
    bool synced = false;

private:
    class AppTarget final : public CCmdTarget {};
    // Must stay above profilePath_, whose initialiser uses it; the folder is also removed only
    // after the profile is destroyed.
    QTemporaryDir dir_;
    QString profilePath_;
    std::unique_ptr<SettingsProfile> profile_;
    std::unique_ptr<RecentFileList> recentFiles_;
    std::unique_ptr<ZoomSetting> zoom_;
    std::unique_ptr<HighContrastSetting> highContrast_;
    std::unique_ptr<DecimalPointSetting> decimalPoint_;
    std::unique_ptr<TrailPanelSetting> trailSetting_;
    AppTarget app_;
    // Kept last so that it is destroyed first: it was given raw pointers to the settings objects,
    // app_ and click, which must outlive it.
    std::unique_ptr<CRPNDocTemplate> template_;
};

}  // namespace rpn::shell::testing
