#pragma once
// The settings file in the INI dialect of Qt's own IniFormat, read and written
// in time linear in its size. Qt's INI code handles a value character by
// character and takes seconds over the multi-megabyte strings a loaded state
// may leave in the profile.
//
// Both directions match Qt byte for byte and value for value: a file written by
// IniFormat reads to the same map, and a map written here reads back the same
// through IniFormat. What the reader cannot map exactly (typed values such as
// @ByteArray or @Variant, lists with such elements, keys escaped in a way Qt
// reads loosely, lines Qt reports as errors) makes it fail, so that the caller
// can leave that file to IniFormat and lose nothing.

#include <QSettings>

class QIODevice;

namespace rpn::shell {

// Fills `map` with the values of the INI text in `device`; false when the text
// holds anything that is not mapped exactly as Qt maps it.
[[nodiscard]] bool ReadIniSettings(QIODevice& device, QSettings::SettingsMap& map);

// Writes `map` as IniFormat would; false, with nothing written, when a value
// is of a type other than text, a number, a truth value, a text list or none.
[[nodiscard]] bool WriteIniSettings(QIODevice& device, const QSettings::SettingsMap& map);

// The format above, registered with QSettings on first use.
QSettings::Format IniSettingsFormat();

}  // namespace rpn::shell
