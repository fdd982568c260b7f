/*
 * Reads an INI-style setup script, turns one of its sections into a plan of copies and removals
 * under a prefix, and carries that plan out. Inf::parse builds the sections, planSection checks
 * every key, path and source and throws InfError before anything on disk is touched, and perform
 * stages each copy beside its destination before renaming it into place. After the removals, the
 * MIME and desktop caches of the named folders are refreshed through the CacheTools functions.
 * performSection ties these together and turns any InfError into the result's error text.
 */
#include "Installer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <cstdio>

namespace setup {

namespace {

// Strips one pair of surrounding double quotes after trimming, so ` "a b" ` gives `a b`; a lone
// `"` is shorter than 2 and is kept.
QString unquote(QString v)
{
    v = v.trimmed();
    if (v.size() >= 2 && v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"')))
        v = v.mid(1, v.size() - 2);
    return v;
}

// Only "~" and "~/…" are expanded; mid(1) keeps the slash, so "~/.local" becomes home + "/.local",
// and "~user" stays as written.
QString expandHome(const QString& p)
{
    if (p == QLatin1String("~"))
        return QDir::homePath();
    if (p.startsWith(QLatin1String("~/")))
        return QDir::homePath() + p.mid(1);
    return p;
}

// A destination inside the prefix: relative, without "..".
bool insidePrefix(const QString& rel)
{
    if (rel.isEmpty() || QDir::isAbsolutePath(rel))
        return false;
    // Empty parts are skipped, so "a//b" passes, but "./a" and "a/../b" fail on their "." or ".."
    // part.
    const QStringList parts = rel.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return !parts.isEmpty() && !parts.contains(QLatin1String("..")) && !parts.contains(QLatin1String("."));
}

// One entry of a file section: the absolute source next to the script and the absolute destination
// under the prefix.
struct Copy {
    QString source, destination;
};

struct Plan {
    QString prefix;
    QList<Copy> files; // to install
    QList<Copy> removals; // destinations only
    QStringList mimeDirs, desktopDirs;
};

// Entries are read as destination = source. Sources are resolved against the script's folder. They
// are checked for existence only when installing, because removals need only the destination.
QList<Copy> fileList(const Inf& inf, const QString& infDir, const QString& section, const QStringList& fileSections,
    const QString& prefix, bool installing)
{
    QList<Copy> files;
    for (QString fs : fileSections) {
        // Trimmed because a list such as "A, B" leaves a leading blank after the split.
        fs = fs.trimmed();
        if (!inf.has(fs))
            throw InfError {QStringLiteral("setup.inf [%1] names the missing section [%2]").arg(section, fs)};
        for (const auto& [dest, source] : inf.entries(fs)) {
            if (!insidePrefix(dest))
                throw InfError {QStringLiteral("setup.inf [%1]: \"%2\" is not a path inside the prefix").arg(fs, dest)};
            const QString src = QDir::cleanPath(QDir(infDir).absoluteFilePath(source));
            if (installing && (source.isEmpty() || !QFileInfo(src).isFile()))
                throw InfError {QStringLiteral("setup.inf [%1]: the file \"%2\" is missing").arg(fs, QDir::toNativeSeparators(src))};
            files.append({src, prefix + QLatin1Char('/') + QDir::cleanPath(dest)});
        }
    }
    return files;
}

Plan planSection(const Inf& inf, const QString& infDir, const QString& section)
{
    if (!inf.has(section))
        throw InfError {QStringLiteral("setup.inf has no section [%1]").arg(section)};
    Plan plan;
    // Default target when the section has no Prefix= key; a later Prefix= entry replaces it, and
    // the last one wins.
    plan.prefix = QDir::homePath() + QStringLiteral("/.local");
    QStringList copySections, delSections;
    for (const auto& [key, value] : inf.entries(section)) {
        // Keys are matched in lower case, so CopyFiles and copyfiles are the same; several
        // CopyFiles lines add up.
        const QString k = key.toLower();
        if (k == QLatin1String("prefix"))
            plan.prefix = expandHome(value);
        else if (k == QLatin1String("copyfiles"))
            copySections << value.split(QLatin1Char(','), Qt::SkipEmptyParts);
        else if (k == QLatin1String("delfiles"))
            delSections << value.split(QLatin1Char(','), Qt::SkipEmptyParts);
        else if (k == QLatin1String("updatemimedatabase"))
            plan.mimeDirs << value;
        else if (k == QLatin1String("updatedesktopdatabase"))
            plan.desktopDirs << value;
        else
            throw InfError {QStringLiteral("setup.inf [%1]: unknown key \"%2\"").arg(section, key)};
    }
    if (!QDir::isAbsolutePath(plan.prefix))
        throw InfError {QStringLiteral("setup.inf [%1]: the prefix \"%2\" is not an absolute path").arg(section, plan.prefix)};
    // Cleaned only after the check, so a trailing slash is dropped and prefix + "/" later forms
    // exact path starts for the file destinations and removeEmptyParents.
    plan.prefix = QDir::cleanPath(plan.prefix);
    for (const QString& dir : plan.mimeDirs + plan.desktopDirs)
        if (!insidePrefix(dir))
            throw InfError {QStringLiteral("setup.inf [%1]: \"%2\" is not a folder inside the prefix").arg(section, dir)};
    if (copySections.isEmpty() && delSections.isEmpty())
        throw InfError {QStringLiteral("setup.inf [%1] lists no files (CopyFiles= or DelFiles=)").arg(section)};
    // Both lists are built, and every error thrown, before perform writes anything.
    plan.files = fileList(inf, infDir, section, copySections, plan.prefix, true);
    plan.removals = fileList(inf, infDir, section, delSections, plan.prefix, false);
    return plan;
}

bool sameFile(const QString& a, const QString& b)
{
    const QFileInfo x(a), y(b);
    // canonicalFilePath is empty for a missing file, so without the exists() check a missing
    // destination could compare equal to an empty result.
    return y.exists() && x.canonicalFilePath() == y.canonicalFilePath();
}

void refreshCaches(const Plan& plan, const CacheTools& tools, QStringList& done)
{
    const auto refresh = [&](const QString& tool, const QStringList& dirs) {
        for (const QString& rel : dirs) {
            const QString dir = plan.prefix + QLatin1Char('/') + rel;
            // A folder that does not exist is skipped silently; a missing tool or a non-zero
            // status is only reported in done and never sets an error.
            if (!QFileInfo(dir).isDir())
                continue;
            const QString program = tools.find(tool);
            if (program.isEmpty()) {
                done << QStringLiteral("%1 not found: %2 not refreshed").arg(tool, dir);
                continue;
            }
            // update-mime-database wants its source folder even when nothing is left in it.
            if (tool == QLatin1String("update-mime-database"))
                QDir(dir).mkpath(QStringLiteral("packages"));
            const int status = tools.run(program, {dir});
            done << (status == 0 ? QStringLiteral("refreshed %1 (%2)").arg(dir, tool)
                                 : QStringLiteral("%1 %2 failed with status %3").arg(tool, dir).arg(status));
        }
    };
    refresh(QStringLiteral("update-mime-database"), plan.mimeDirs);
    refresh(QStringLiteral("update-desktop-database"), plan.desktopDirs);
}

// Removes the folders between file and prefix that are empty now.
void removeEmptyParents(const QString& file, const QString& prefix)
{
    // Climbs while the folder lies strictly inside the prefix, so the prefix itself is never
    // removed. With prefix /h/.local and file /h/.local/share/app/x, it tries share/app, then
    // share, and stops there.
    QDir dir = QFileInfo(file).dir();
    while (dir.absolutePath().startsWith(prefix + QLatin1Char('/'))) {
        const QString name = dir.dirName();
        // rmdir succeeds only on an empty folder, so the walk ends at the first folder that still
        // holds something.
        if (!dir.cdUp() || !dir.rmdir(name))
            return;
    }
}

// Declared ahead because perform calls it but it is defined after perform.
void remove(const Plan& plan, InstallResult& r);

// Installs, then removes what the section removes, then refreshes the caches.
InstallResult perform(const Plan& plan, const CacheTools& tools)
{
    InstallResult r;
    r.prefix = plan.prefix;
    // Every file goes beside its destination first; only when all are there are they renamed.
    QList<QPair<QString, QString>> staged;
    const auto dropStaged = [&] {
        for (const auto& s : staged)
            QFile::remove(s.first);
    };
    for (const Copy& c : plan.files) {
        // A file that is already its own destination is counted in done but not in installed.
        if (sameFile(c.source, c.destination)) {
            r.done << QStringLiteral("already in place: %1").arg(c.destination);
            continue;
        }
        const QString temp = c.destination + QStringLiteral(".nuvex-install");
        // A leftover temp from an earlier run is removed first, because QFile::copy does not
        // overwrite an existing file.
        QFile::remove(temp);
        // Fails when the destination is a folder, its parent cannot be made, or the copy fails;
        // every temp staged so far is then deleted.
        if (QFileInfo(c.destination).isDir() || !QDir().mkpath(QFileInfo(c.destination).path())
            || !QFile::copy(c.source, temp)) {
            dropStaged();
            r.error = QStringLiteral("cannot write %1").arg(c.destination);
            return r;
        }
        // The copy gets the source's permission bits, so an executable stays executable after the
        // rename.
        QFile(temp).setPermissions(QFile(c.source).permissions());
        staged.append({temp, c.destination});
    }
    QStringList added; // new files, taken back when a later rename fails
    for (const auto& [temp, destination] : staged) {
        const bool existed = QFileInfo::exists(destination);
        // POSIX rename replaces an existing destination in one step, so a reader sees either the
        // old file or the new one.
        if (::rename(QFile::encodeName(temp).constData(), QFile::encodeName(destination).constData()) != 0) {
            dropStaged();
            for (const QString& f : added)
                QFile::remove(f);
            r.error = QStringLiteral("cannot replace %1").arg(destination);
            return r;
        }
        if (!existed)
            added << destination;
        ++r.installed;
        r.done << QStringLiteral("installed %1").arg(destination);
    }
    // Removals run only after every copy is in place; the caches are refreshed and ok is set only
    // when no removal failed.
    remove(plan, r);
    if (r.error.isEmpty()) {
        refreshCaches(plan, tools, r.done);
        r.ok = true;
    }
    return r;
}

void remove(const Plan& plan, InstallResult& r)
{
    for (const Copy& c : plan.removals) {
        // isSymLink also catches a link whose target is gone, which isFile (following the link)
        // would miss; missing entries and folders are skipped.
        if (!QFileInfo(c.destination).isFile() && !QFileInfo(c.destination).isSymLink())
            continue;
        // Stops at the first failure; files removed before it stay removed.
        if (!QFile::remove(c.destination)) {
            r.error = QStringLiteral("cannot remove %1").arg(c.destination);
            return;
        }
        ++r.removed;
        r.done << QStringLiteral("removed %1").arg(c.destination);
        removeEmptyParents(c.destination, plan.prefix);
    }
}

} // namespace

Inf Inf::parse(const QByteArray& text)
{
    Inf inf;
    QString current;
    const QList<QByteArray> lines = text.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Trimming also drops the "\r" of CRLF lines left by splitting on "\n".
        const QString line = QString::fromUtf8(lines[i]).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            // size() < 3 rejects "[]", which has no name between the brackets.
            if (!line.endsWith(QLatin1Char(']')) || line.size() < 3)
                throw InfError {QStringLiteral("setup.inf line %1: a section name must be written [Name]").arg(i + 1)};
            current = line.mid(1, line.size() - 2).trimmed().toLower();
            if (inf.sections.contains(current))
                throw InfError {QStringLiteral("setup.inf line %1: section [%2] appears twice").arg(i + 1).arg(current)};
            // Creates the empty section so has() finds it and a second header with the same name
            // is caught.
            inf.sections[current];
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // -1 means no "=" and 0 means an empty key; only the first "=" splits, so a value may
        // itself contain "=".
        if (eq <= 0)
            throw InfError {QStringLiteral("setup.inf line %1: expected \"key = value\"").arg(i + 1)};
        if (current.isEmpty())
            throw InfError {QStringLiteral("setup.inf line %1: an entry before the first section").arg(i + 1)};
        inf.sections[current].append({line.left(eq).trimmed(), unquote(line.mid(eq + 1))});
    }
    return inf;
}

CacheTools systemCacheTools()
{
    return {
        [](const QString& name) { return QStandardPaths::findExecutable(name); },
        [](const QString& program, const QStringList& args) {
            QProcess p;
            // The tool's errors go to this program's stderr and its output is discarded. It waits
            // without a timeout, and a crash or failed start gives -1.
            p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p.setStandardOutputFile(QProcess::nullDevice());
            p.start(program, args);
            if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit)
                return -1;
            return p.exitCode();
        },
    };
}

InstallResult performSection(const QString& infPath, const QString& section, const QString& mode, const CacheTools& tools)
{
    InstallResult r;
    bool numeric = false;
    // Only whether the mode parses as an integer is checked: "132" passes, "abc" stops here.
    mode.toInt(&numeric);
    if (!numeric) {
        r.error = QStringLiteral("the mode \"%1\" is no number").arg(mode);
        return r;
    }
    QFile f(infPath);
    // A folder passes exists() but fails isFile(), so it is reported with the open error text
    // rather than "no such file".
    if (!QFileInfo(infPath).isFile() || !f.open(QIODevice::ReadOnly)) {
        r.error = QStringLiteral("cannot read %1: %2").arg(QDir::toNativeSeparators(infPath),
            QFileInfo::exists(infPath) ? f.errorString() : QStringLiteral("no such file"));
        return r;
    }
    try {
        const Inf inf = Inf::parse(f.readAll());
        const QString infDir = QFileInfo(infPath).absolutePath();
        return perform(planSection(inf, infDir, section), tools);
    } catch (const InfError& e) {
        r.error = e.text;
        return r;
    }
}

} // namespace setup
