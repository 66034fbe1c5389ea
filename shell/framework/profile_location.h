#pragma once
// Where the user's profile lives: $XDG_CONFIG_HOME/zoqrpn/rpn.conf (by default
// ~/.config/zoqrpn/rpn.conf). Earlier versions kept it as "Local
// AppWizard-Generated Applications/RPN.conf" in the same configuration
// folder; the first start without the new file takes that one over.

#include <string>

#include <QString>

namespace rpn::shell {

// The profile the program reads at start and writes at exit.
QString UserProfilePath();
// Where earlier versions kept it; read once, never written or removed.
QString OldProfilePath();

// When nothing stands at `path` and a regular file of at most 1 MiB stands at
// `oldPath`, copies it to `path` (making its folder), so the first start after
// the move begins from the old profile; the old file stays as it is. Gives ""
// when there was nothing to do or the copy was made, else one line naming the
// file and saying why the old profile was not taken over.
std::string TakeOverOldProfile(const QString& path, const QString& oldPath);

}  // namespace rpn::shell
