#pragma once
// Command ids of the menus, the command bar and the accelerators.

namespace rpn::shell::cmd {

inline constexpr int kSaveState = 32771;
inline constexpr int kLoadState = 32772;
inline constexpr int kRecallFirst = 32773;  // RCL 0 .. RCL 9: 32773 .. 32782
inline constexpr int kStoreZero = 32783;
inline constexpr int kStoreOne = 1;      // the one STO item outside the run
inline constexpr int kStoreTwo = 32784;  // STO 2 .. STO 9: 32784 .. 32791
inline constexpr int kResetState = 32792;
inline constexpr int kAudibleClicks = 32793;
inline constexpr int kHelpKeyboard = 32794;
inline constexpr int kBrightnessLowest = 32798;   // level -4
inline constexpr int kBrightnessZero = 32802;     // level 0: id = 32802 + level
inline constexpr int kBrightnessHighest = 32806;  // level 4
// The Zoom items, one per level (100, 150, 200, 300 %), then one step in or out.
inline constexpr int kZoomFirst = 32840;
inline constexpr int kZoomLast = 32843;
inline constexpr int kZoomIn = 32844;
inline constexpr int kZoomOut = 32845;
// File menu items after Zoom: the trail panel and the high-contrast look.
inline constexpr int kTrail = 32846;
inline constexpr int kHighContrast = 32847;
// The Programs menu's fixed items.
inline constexpr int kProgramRun = 32848;   // R/S
inline constexpr int kProgramStep = 32849;  // SST
inline constexpr int kMakeProgram = 32850;
inline constexpr int kNewProgram = 32851;
inline constexpr int kEditPrograms = 32852;
// View menu: the Programs panel in the trail's place.
inline constexpr int kProgramsPanel = 32853;
// View > Decimal Point.
inline constexpr int kDecimalPoint = 32854;

inline constexpr int kFileNew = 57600;
inline constexpr int kFileOpen = 57601;
inline constexpr int kFileSave = 57603;
inline constexpr int kRecentFileFirst = 57616;
inline constexpr int kEditCopy = 57634;
inline constexpr int kEditCut = 57635;
inline constexpr int kEditPaste = 57637;
inline constexpr int kEditUndo = 57643;
inline constexpr int kEditRedo = 57644;
inline constexpr int kAppAbout = 57664;
inline constexpr int kAppExit = 57665;
inline constexpr int kNextPane = 57680;
inline constexpr int kPreviousPane = 57681;

// The STO item of register n (0..9).
constexpr int StoreId(int n) {
    if (n == 0) return kStoreZero;
    if (n == 1) return kStoreOne;
    return kStoreTwo + n - 2;
}
constexpr int RecallId(int n) { return kRecallFirst + n; }

}  // namespace rpn::shell::cmd
