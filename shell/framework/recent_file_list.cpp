/*
 * Reads the list once at construction and from then on treats paths_ as the master copy: Add
 * changes it in memory, and Write then stores all four slots again.
 */
#include "shell/framework/recent_file_list.h"

#include <QFileInfo>
#include <QVariant>

namespace rpn::shell {
namespace {

const QString kGroup = QStringLiteral("Recent File List");

QString EntryKey(int index) { return QStringLiteral("File%1").arg(index + 1); }

}  // namespace

RecentFileList::RecentFileList(QSettings& settings) : settings_(settings) {
    settings_.beginGroup(kGroup);
    for (int i = 0; i < kRecentFileCount; ++i) {
        // A hand-edited value that Qt reads as a list or anything but text is skipped.
        const QVariant value = settings_.value(EntryKey(i));
        const QString path = value.typeId() == QMetaType::QString ? value.toString() : QString();
        // Empty and repeated slots close up: File1=a, File2=a, File3=b loads as a, b.
        if (!path.isEmpty() && !paths_.contains(path)) paths_.append(path);
    }
    settings_.endGroup();
}

void RecentFileList::Add(const QString& path) {
    if (path.isEmpty()) return;
    const QString absolute = QFileInfo(path).absoluteFilePath();
    paths_.removeAll(absolute);
    paths_.prepend(absolute);
    while (paths_.size() > kRecentFileCount) paths_.removeLast();
    Write();
}

void RecentFileList::Write() {
    settings_.beginGroup(kGroup);
    for (int i = 0; i < kRecentFileCount; ++i) {
        if (i < paths_.size()) {
            settings_.setValue(EntryKey(i), paths_.at(i));
        } else {
            // A short list clears the slots behind it: with two paths, File3 and File4 go, or old
            // entries would return at the next load.
            settings_.remove(EntryKey(i));
        }
    }
    settings_.endGroup();
    settings_.sync();
}

}  // namespace rpn::shell
