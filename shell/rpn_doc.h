#pragma once
// The calculator document: the engine's state and operations, the profile
// read when the document is made and written when it closes, state files, and
// the notifications to the view.

#include <cstdint>
#include <string>

#include "engine/calculator.h"
#include "persistence/profile.h"
#include "shell/framework/document.h"
#include "shell/framework/message_box.h"

namespace rpn::shell {

class CRPNDoc final : public CDocument, public rpn::Calculator {
public:
    // `profile` must outlive the document; `messageBox` shows failures.
    CRPNDoc(rpn::Profile& profile, MessageBoxFunction messageBox);

    // Brightness 0, then the saved state from the profile.
    bool OnNewDocument() override;
    // The state file at `path` instead of the profile; always goes on.
    bool OnOpenDocument(const std::string& path) override;
    // Writes the whole state to the profile, then ends the document.
    void OnCloseDocument() override;

    // Reads the state file into the state and refreshes the views, or shows
    // "File Error" and leaves the state as it was.
    void LoadStateFile(const std::string& path);

    // A keyboard key released: the engine's keyboard table, then the views.
    void KeyboardKey(uint32_t vk);

    // Menu commands (the handlers are in rpn_doc_commands.cpp).
    void OnStoreRegister(int n);
    void OnRecallRegister(int n);
    void OnEditCopy();
    void OnEditCut();
    void OnEditPaste();
    void OnResetState();
    void OnAudibleClicks();

    rpn::Profile& GetProfile() { return profile_; }
    void ShowMessage(const QString& text, const QString& detail) const;

private:
    void RegisterCommands();

    rpn::Profile& profile_;
    MessageBoxFunction messageBox_;
};

}  // namespace rpn::shell
