#pragma once

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

namespace setup {

// An INI-style installation script: sections of "key = value" lines, ";" starts a comment line.
// Section and key names are compared without regard to case.
struct Inf {
    QMap<QString, QList<QPair<QString, QString>>> sections; // lower-case name -> entries in order

    // Throws InfError for a line that is neither a section, a comment nor "key = value".
    static Inf parse(const QByteArray& text);
    bool has(const QString& section) const { return sections.contains(section.toLower()); }
    QList<QPair<QString, QString>> entries(const QString& section) const { return sections.value(section.toLower()); }
};

struct InfError {
    QString text;
};

// The tools that refresh the desktop's caches, replaceable in tests.
struct CacheTools {
    // The full path of a program found in PATH, or empty.
    std::function<QString(const QString&)> find;
    // Runs it with its arguments (no shell) and returns its exit status.
    std::function<int(const QString&, const QStringList&)> run;
};
CacheTools systemCacheTools();

struct InstallResult {
    bool ok = false;
    QString prefix; // where the files went
    int installed = 0, removed = 0;
    QStringList done; // what was done, one line each
    QString error; // why nothing (more) was done
};

// Performs `section` of the script at infPath. Installing copies every file its CopyFiles
// sections list (destination relative to the prefix = source relative to the script), after
// checking the whole script and every source, and writing every file beside its destination
// first, so a fault leaves nothing half installed. DelFiles removes the listed destinations and
// the folders that become empty. Prefix= names the target ("~" is the home folder; ~/.local when
// not given); UpdateMimeDatabase= and UpdateDesktopDatabase= name the folders whose caches are
// refreshed when the tool is there.
InstallResult performSection(
    const QString& infPath, const QString& section, const QString& mode, const CacheTools& tools = systemCacheTools());

} // namespace setup
