#pragma once
// The calculator document: the engine's state and operations, the profile
// read when the document is made and written when it closes, state files, and
// the notifications to the view.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/calculator.h"
#include "engine/key_table.h"
#include "engine/number_format.h"
#include "engine/trail.h"
#include "engine/undo_history.h"
#include "persistence/file_lock.h"
#include "persistence/profile.h"
#include "shell/framework/document.h"
#include "shell/framework/file_dialog.h"
#include "shell/framework/message_box.h"

namespace rpn::shell {

class DecimalPointSetting;

// What the document asks of the program around it. The parent of the dialogs
// and message boxes is the caller's business: they receive a null parent.
struct DocumentServices {
    MessageBoxFunction messageBox;
    FileDialogFunction fileDialog;
    QuestionFunction question;
    // Puts a path at the top of the recent-file list.
    std::function<void(const QString& path)> addToRecentFiles;
    // View > Decimal Point, kept between runs; may be null (not kept).
    DecimalPointSetting* decimalPoint = nullptr;
};

// The one file type of the state-file dialogs.
inline constexpr const char* kStateFileFilter = "ZoqRPN settings (*.rpn)";
inline constexpr const char* kStateFileExtension = "rpn";

// A dialog asking for a state file, with the state files' one file type.
FileDialogRequest StateFileRequest(FileDialogKind kind, const QString& title);

class CRPNDoc final : public CDocument, public rpn::Calculator {
public:
    // `profile` must outlive the document.
    CRPNDoc(rpn::Profile& profile, DocumentServices services);

    // Brightness 0, then the saved state from the profile.
    bool OnNewDocument() override;
    // The state file at `path` in place of the current state, as one undo
    // step with a trail line naming the file; always goes on. A file that
    // failed to load leaves no line.
    bool OnOpenDocument(const std::string& path) override;
    // Writes the whole state to the profile and the trail to its file, then
    // ends the document.
    void OnCloseDocument() override;

    // The state file named at start-up, in place of the profile: true when
    // it loaded. On false "File Error" has been shown and the state may hold
    // part of the file; the caller makes the document anew.
    bool OpenStartupFile(const std::string& path);

    // Reads the state file into the state, lists its path in the recent-file
    // list and refreshes the views; or shows "File Error" with what is wrong
    // in plain words and gives false, the state untouched.
    bool LoadStateFile(const std::string& path);

    // File > Save State: the save dialog, then the state file written (an old
    // file is replaced only whole) and its path listed in the recent-file
    // list with a trail line naming it, or "File Error". The state does not
    // change.
    void OnSaveState();
    // File > Load State: the open dialog, then LoadStateFile as one undo step
    // with a trail line naming the file when it loaded.
    void OnLoadState();
    // File > New: the profile's state again, as one undo step.
    bool OnFileNew();

    // The key in CurrentKey, as one undo step. It hides the engine's own, so
    // every key the view or an assistive technology presses through the
    // document can be undone.
    void ProcessKey();
    // A keyboard key released: its action from the engine's key table as one
    // undo step, or Undo or Redo, then the views.
    void KeyboardAction(const rpn::KeyAction& action);
    void KeyboardKey(uint32_t vk);

    // Edit > Undo and Edit > Redo: the state before the last step, or after
    // the last undone one, then the views. Nothing happens when there is none.
    void OnEditUndo();
    void OnEditRedo();
    bool CanUndo() const { return history_.CanUndo(); }
    bool CanRedo() const { return history_.CanRedo(); }

    // Menu commands (the handlers are in rpn_doc_commands.cpp).
    void OnStoreRegister(int n);
    void OnRecallRegister(int n);
    void OnEditCopy();
    void OnEditCut();
    void OnEditPaste();
    void OnResetState();
    void OnAudibleClicks();
    // View > Decimal Point: the point in place of the locale's decimal comma,
    // or back; kept in the settings.
    void OnDecimalPoint();

    // How the views, the clipboard and the menus show numbers: the person's
    // number format, or the point they chose. Not calculator state: no undo
    // step, state file or profile value holds it.
    const rpn::NumberPresentation& Numbers() const { return numbers_; }

    // The trail of this and earlier runs. LoadTrail reads it from `path`
    // once at start, before the views are told of it, and has it written
    // there at close when `keep` says so and no other window holds its lock
    // (held from the load to the save); a file that cannot be
    // read is reported on standard error, as the profile's is, and the trail
    // starts empty. Without a path the trail lasts for the run only.
    const rpn::Trail& GetTrail() const { return trail_; }
    void LoadTrail(const std::string& path, bool keep = true);
    // A trail value into X as RCL brings a register, as one undo step.
    void OnRecallTrailValue(double value);
    // Every line gone; not an undo step.
    void ClearTrail();

    rpn::Profile& GetProfile() { return profile_; }
    // The undo steps, for a program run, which records each of its goes as one.
    rpn::UndoHistory& History() { return history_; }
    void ShowMessage(const QString& text, const QString& detail) const;
    // A yes-or-no question; true for Yes.
    bool Ask(const QString& question) const;

private:
    void RegisterCommands();
    // Runs `change` as one undo step and refreshes the views.
    template <typename Change>
    void Step(Change&& change) {
        history_.Step(*this, change);
        UpdateAllViews(nullptr);
    }

    rpn::Profile& profile_;
    DocumentServices services_;
    // For this session only: neither the profile nor state files keep it.
    rpn::UndoHistory history_;
    rpn::Trail trail_;
    rpn::NumberPresentation numbers_;
    std::string trailPath_;              // "" when the trail is not kept
    std::optional<FileLock> trailLock_;  // held from the trail's load to its save
};

}  // namespace rpn::shell
