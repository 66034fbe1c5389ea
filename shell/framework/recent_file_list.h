#pragma once
// The recent-file list of the File menu: the four paths opened or saved last,
// the most recent first, kept in the settings beside the profile so that the
// list survives the end of the program.

#include <QSettings>
#include <QString>
#include <QStringList>

namespace rpn::shell {

inline constexpr int kRecentFileCount = 4;

class RecentFileList {
public:
    // Reads the list from the group "Recent File List" of `settings`, which
    // must outlive the list.
    explicit RecentFileList(QSettings& settings);

    // Puts the absolute form of `path` first; an entry already listed moves to
    // the top and the oldest entry beyond four drops off. The settings are
    // written at once, so a crash later loses nothing of the list.
    void Add(const QString& path);

    const QStringList& Paths() const { return paths_; }

private:
    void Write();

    QSettings& settings_;
    QStringList paths_;
};

}  // namespace rpn::shell
