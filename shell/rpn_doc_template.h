#pragma once
// Ties the document, the frame and the view together for the whole run, as
// the application's single document template: it makes them, opens the
// document (new from the profile, or from a state file) and closes it when
// the window closes. It also carries the framework's document commands that
// the application passes on: New, Open and the recent-file entries.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "persistence/profile.h"
#include "shell/framework/command_target.h"
#include "shell/framework/file_dialog.h"
#include "shell/framework/message_box.h"

namespace rpn::shell {

class ClickPlayer;
class CMainFrame;
class DecimalPointSetting;
class HighContrastSetting;
class CRPNDoc;
class CRPNView;
class RecentFileList;
class TrailPanelSetting;
class ZoomSetting;

struct ShellServices {
    rpn::Profile* profile = nullptr;
    ClickPlayer* click = nullptr;
    MessageBoxFunction messageBox;
    FileDialogFunction fileDialog;
    QuestionFunction question;
    RecentFileList* recentFiles = nullptr;
    ZoomSetting* zoom = nullptr;  // may be null: the window then starts at 100 %
    // May be null: the window then starts in the standard look.
    HighContrastSetting* highContrast = nullptr;
    // May be null: numbers then follow the locale, and no choice is kept.
    DecimalPointSetting* decimalPoint = nullptr;
    // Whether the trail panel is shown, and its width; may be null (hidden,
    // not kept).
    TrailPanelSetting* trailSetting = nullptr;
    // The trail file, read at start and written at close; "" keeps none.
    std::string trailPath;
    // False in a window that does not hold the profile: it shows the trail
    // file's lines but leaves the file to the window that does.
    bool keepTrail = true;
    CCmdTarget* app = nullptr;  // in the command route before the template
    // Runs after the document has written the profile at close.
    std::function<void()> afterClose;
};

class CRPNDocTemplate final : public CCmdTarget {
public:
    // Every pointer in `services` must outlive the template.
    explicit CRPNDocTemplate(ShellServices services);
    ~CRPNDocTemplate() override;
    CRPNDocTemplate(const CRPNDocTemplate&) = delete;
    CRPNDocTemplate& operator=(const CRPNDocTemplate&) = delete;

    // Makes document, frame and view, then reads the state: the profile
    // (no path, or a path that could not be loaded, after "File Error") or the
    // state file at `path`; then the view's initial update. False when the
    // document refused to open; the frame is not shown either way. A loaded
    // path goes to the recent-file list.
    bool OpenDocumentFile(const std::optional<std::string>& path);
    // The New command on the open document: the profile is read again.
    void NewDocument();
    // A state file opened into the open document (Open, a recent file, a
    // second start of the program) as one undo step: the file is loaded and
    // its path listed, or "File Error" shown and the list left as it was.
    void OpenStateFile(const QString& path);
    // A state file another program asked for (its path as bytes, so that a
    // name in any encoding opens), opened as OpenStateFile does except that
    // the failure is not shown but returned: its detail, for the caller's box.
    std::optional<QString> OpenRequestedFile(const std::string& path);
    // The Open command: the open dialog, then OpenStateFile.
    void OnFileOpen();
    // A recent-file entry, by its command id.
    void OnOpenRecentFile(int id);

    CRPNDoc* Document() const { return document_.get(); }
    CMainFrame* Frame() const { return frame_.get(); }
    CRPNView* View() const { return view_; }

private:
    void CloseDocument();
    void AddToRecentFiles(const QString& path);

    ShellServices services_;
    // While set, the document's messages are gathered here instead of shown.
    std::vector<QString>* gathered_ = nullptr;
    std::unique_ptr<CRPNDoc> document_;
    std::unique_ptr<CMainFrame> frame_;
    CRPNView* view_ = nullptr;  // owned by the frame
};

}  // namespace rpn::shell
