// The installer stand-in: installs exactly what setup.inf lists into a temporary prefix, removes
// it again, and refuses a bad script before anything is written.
#include "Installer.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Lists every file below dir, hidden ones included, as sorted relative paths. Folders are not
// listed, so a leftover empty folder does not show up here.
QStringList filesUnder(const QString& dir)
{
    QStringList out;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(dir).relativeFilePath(it.next());
    out.sort();
    return out;
}

// The parent folders are made first because opening the file for writing does not create them.
void write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that cannot be opened reads as an empty array, so a missing file compares unequal to any
// real content.
QByteArray read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every destination = source line of the sections [DefaultInstall] copies.
QList<QPair<QString, QString>> copiedFiles(const setup::Inf& script)
{
    QList<QPair<QString, QString>> files;
    // Only CopyFiles keys of DefaultInstall count, matched case-insensitively. Their value is a
    // comma-separated list of section names, each trimmed, and every entry of those sections is
    // appended.
    for (const auto& [key, value] : script.entries(QStringLiteral("DefaultInstall")))
        if (key.compare(QLatin1String("CopyFiles"), Qt::CaseInsensitive) == 0)
            for (const QString& section : value.split(QLatin1Char(',')))
                files << script.entries(section.trimmed());
    return files;
}

// A kit as `cmake --install` lays it out, with the shipped setup.inf, and a home folder to
// install into; the cache tools are recorded, not run.
class Installer : public ::testing::Test {
protected:
    // Builds a kit inside a temporary folder. HOME points at a fresh home there, so the
    // installer's prefix lands inside tmp. Each listed source is created with its destination path
    // as its content, which lets the tests prove that every file reached its own destination.
    Installer()
    {
        // The old value is kept so the destructor can restore it for later tests.
        m_home = qgetenv("HOME");
        qputenv("HOME", home.toUtf8());
        QDir().mkpath(home);
        // The shipped script is copied into the kit and then parsed from that copy, the same file
        // the installer later reads.
        write(inf, read(QStringLiteral(NUVEX_SETUP_INF)));
        for (const auto& [dest, source] : copiedFiles(setup::Inf::parse(read(inf)))) {
            listed << dest;
            // Sources are relative to the kit's libexec folder. For example, "../../bin/nuvex"
            // cleans to kit/bin/nuvex.
            write(QDir::cleanPath(kitDir + QLatin1Char('/') + source), dest.toUtf8());
        }
        listed.sort();
        // The executable bits let the install test check that the installed copy is still
        // executable.
        QFile::setPermissions(kit + QStringLiteral("/bin/nuvex"),
            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
        // Every tool is "found" at a fixed fake path, and run only records the command line and
        // reports success, so no real cache tool ever runs.
        tools.find = [](const QString& name) -> QString { return QStringLiteral("/fake/") + name; };
        tools.run = [this](const QString& program, const QStringList& args) {
            runs << program + QLatin1Char(' ') + args.join(QLatin1Char(' '));
            return 0;
        };
    }
    // Restoring HOME here also happens when a test fails on an assertion.
    ~Installer() override { qputenv("HOME", m_home); }

    // Members are initialised in declaration order, so tmp must come first: every path below is
    // built from its location.
    QTemporaryDir tmp;
    QString kit = tmp.filePath(QStringLiteral("kit"));
    QString kitDir = kit + QStringLiteral("/libexec/nuvex");
    QString inf = kitDir + QStringLiteral("/setup.inf");
    QString home = tmp.filePath(QStringLiteral("home"));
    // The install tests expect the files here once HOME points at home.
    QString prefix = home + QStringLiteral("/.local");
    QStringList listed;
    QStringList runs;
    setup::CacheTools tools;

private:
    QByteArray m_home;
};

TEST_F(Installer, InstallsExactlyTheListedFilesAndRemovesThemAgain)
{
    // A minimum count and a few required files keep an empty or truncated script from passing the
    // exact comparisons below.
    ASSERT_GE(listed.size(), 10);
    for (const char* f : {"bin/nuvex", "bin/nuvex-cli", "lib/nuvex/plugins/nuvex-charts.so", "share/applications/nuvex.desktop",
             "share/mime/packages/nuvex.xml", "share/icons/hicolor/scalable/apps/nuvex.svg",
             "share/icons/hicolor/48x48/apps/nuvex.png"})
        EXPECT_TRUE(listed.contains(QLatin1String(f))) << f;

    const setup::InstallResult r = setup::performSection(inf, QStringLiteral("DefaultInstall"), QStringLiteral("132"), tools);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // Equality of the sorted lists means nothing extra was written and nothing listed is missing.
    EXPECT_EQ(filesUnder(prefix), listed);
    // Because each source holds its destination path, matching content shows that no two
    // destinations were swapped.
    for (const QString& f : listed)
        EXPECT_EQ(read(prefix + QLatin1Char('/') + f), f.toUtf8()) << f.toStdString();
    EXPECT_TRUE(QFileInfo(prefix + QStringLiteral("/bin/nuvex")).isExecutable());
    // Both cache tools ran after the copy, MIME database first, each on its folder under the
    // prefix.
    EXPECT_EQ(runs, (QStringList {QStringLiteral("/fake/update-mime-database ") + prefix + QStringLiteral("/share/mime"),
                        QStringLiteral("/fake/update-desktop-database ") + prefix + QStringLiteral("/share/applications")}));
    EXPECT_TRUE(r.done.contains(QStringLiteral("installed ") + prefix + QStringLiteral("/bin/nuvex")));

    // Installing again replaces the files in place.
    EXPECT_TRUE(setup::performSection(inf, QStringLiteral("DefaultInstall"), QStringLiteral("132"), tools).ok);
    // A second install over existing files still leaves exactly the listed set.
    EXPECT_EQ(filesUnder(prefix), listed);

    // Another program's file keeps its folder.
    write(prefix + QStringLiteral("/share/applications/other.desktop"), "x");
    // Cleared so that only the uninstall's tool runs are counted.
    runs.clear();
    const setup::InstallResult u = setup::performSection(inf, QStringLiteral("DefaultUninstall"), QStringLiteral("132"), tools);
    ASSERT_TRUE(u.ok) << u.error.toStdString();
    // Only the foreign file survives, and its folder stays.
    EXPECT_EQ(filesUnder(prefix), QStringList {QStringLiteral("share/applications/other.desktop")});
    // Folders left empty by the removal are removed too.
    EXPECT_FALSE(QFileInfo::exists(prefix + QStringLiteral("/bin")));
    EXPECT_EQ(runs.size(), 1); // the MIME folder is gone, the applications folder is refreshed
    // Uninstalling removes only the installed copies, never the kit they came from.
    EXPECT_TRUE(QFileInfo::exists(kit + QStringLiteral("/bin/nuvex")));
}

// The kit as `cmake --install` puts it in place: setup.inf lists every installed file but the kit
// itself, each taken from where it was installed, and the copy it makes runs, charts included.
TEST_F(Installer, ScriptInstallsEverythingCmakeInstallsAndTheCopyDrawsCharts)
{
    const QString installed = tmp.filePath(QStringLiteral("installed"));
    QProcess cmake;
    cmake.start(QStringLiteral(NUVEX_CMAKE),
        {QStringLiteral("--install"), QStringLiteral(NUVEX_BUILD_DIR), QStringLiteral("--prefix"), installed});
    // Installation may take a while, so up to two minutes are allowed.
    ASSERT_TRUE(cmake.waitForFinished(120000));
    ASSERT_EQ(cmake.exitCode(), 0) << cmake.readAllStandardError().toStdString();

    // Files under the kit folder are the kit itself and are not expected in the script.
    const QString kitFolder = QStringLiteral("libexec/nuvex/");
    QStringList programFiles;
    for (const QString& f : filesUnder(installed))
        if (!f.startsWith(kitFolder))
            programFiles << f;
    const QString installedInf = installed + QLatin1Char('/') + kitFolder + QStringLiteral("setup.inf");
    QStringList copied;
    for (const auto& [dest, source] : copiedFiles(setup::Inf::parse(read(installedInf)))) {
        copied << dest;
        // Each source, resolved against the kit folder, must be the very file installed at that
        // destination.
        EXPECT_EQ(QDir::cleanPath(installed + QLatin1Char('/') + kitFolder + source),
            installed + QLatin1Char('/') + dest)
            << dest.toStdString();
    }
    copied.sort();
    // Comparing joined strings prints both lists in full when they differ.
    EXPECT_EQ(copied.join(QLatin1Char('\n')).toStdString(), programFiles.join(QLatin1Char('\n')).toStdString());

    const setup::InstallResult r
        = setup::performSection(installedInf, QStringLiteral("DefaultInstall"), QStringLiteral("132"), tools);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // EXPECT rather than ASSERT, so a failing command still lets the following checks run.
    const auto cli = [&](const QStringList& args) {
        QProcess p;
        p.start(prefix + QStringLiteral("/bin/nuvex-cli"), args);
        EXPECT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    };
    const QString portfolio = tmp.filePath(QStringLiteral("p.nvx"));
    const QString chart = tmp.filePath(QStringLiteral("chart.png"));
    cli({QStringLiteral("new"), portfolio});
    cli({QStringLiteral("tdev"), portfolio, QStringLiteral("--png"), chart});
    // Only the PNG signature is checked, which is enough to show the installed copy produced an
    // image file.
    EXPECT_TRUE(read(chart).startsWith("\x89PNG"));
}

TEST_F(Installer, MissingCacheToolIsReportedNotFatal)
{
    // No tool is found at all. The install still succeeds, nothing runs, and the last report line
    // names the missing desktop tool.
    tools.find = [](const QString&) { return QString(); };
    const setup::InstallResult r = setup::performSection(inf, QStringLiteral("DefaultInstall"), QStringLiteral("132"), tools);
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(runs.isEmpty());
    EXPECT_TRUE(r.done.last().startsWith(QLatin1String("update-desktop-database not found")));
}

TEST_F(Installer, BadScriptIsAClearErrorAndNothingIsInstalled)
{
    const QByteArray files = "[Files]\nbin/nuvex=../../bin/nuvex\nbin/nuvex-cli=../../bin/nuvex-cli\n";
    const QByteArray head = "[DefaultInstall]\nPrefix=" + prefix.toUtf8() + "\n";
    struct Case {
        const char* name;
        QByteArray script; // empty: no setup.inf at all
        const char* section;
        const char* mode;
        const char* error;
    };
    const Case cases[] = {
        {"no setup.inf", {}, "DefaultInstall", "132", "no such file"},
        {"line without =", head + "CopyFiles=Files\nnonsense\n" + files, "DefaultInstall", "132", "line 4: expected \"key = value\""},
        {"unclosed section", "[DefaultInstall\n", "DefaultInstall", "132", "line 1: a section name"},
        {"entry before a section", "Prefix=/x\n" + head, "DefaultInstall", "132", "line 1: an entry before"},
        {"section twice", head + "CopyFiles=Files\n" + files + files, "DefaultInstall", "132", "section [files] appears twice"},
        {"no such section", head + "CopyFiles=Files\n" + files, "OtherInstall", "132", "no section [OtherInstall]"},
        {"unknown key", head + "CopyFile=Files\n" + files, "DefaultInstall", "132", "unknown key \"CopyFile\""},
        {"no files", head, "DefaultInstall", "132", "lists no files"},
        {"missing file section", head + "CopyFiles=Files,Extra\n" + files, "DefaultInstall", "132", "missing section [Extra]"},
        {"missing source", head + "CopyFiles=Files\n" + files + "bin/x=../../bin/x\n", "DefaultInstall", "132", "bin/x\" is missing"},
        {"destination outside", head + "CopyFiles=Files\n" + files + "../../etc/x=../../bin/nuvex\n", "DefaultInstall", "132", "not a path inside"},
        {"absolute destination", head + "CopyFiles=Files\n" + files + "/etc/x=../../bin/nuvex\n", "DefaultInstall", "132", "not a path inside"},
        {"relative prefix", "[DefaultInstall]\nPrefix=local\nCopyFiles=Files\n" + files, "DefaultInstall", "132", "not an absolute path"},
        {"mode no number", head + "CopyFiles=Files\n" + files, "DefaultInstall", "x", "mode \"x\" is no number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without a script, so the first case really has no file and no earlier
        // script leaks into the next case.
        QFile::remove(inf);
        if (!c.script.isEmpty())
            write(inf, c.script);
        const setup::InstallResult r = setup::performSection(
            inf, QString::fromUtf8(c.section), QString::fromUtf8(c.mode), tools);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.error.contains(QString::fromUtf8(c.error))) << r.error.toStdString();
        // Every error must be found before anything is written, so the home folder stays empty.
        EXPECT_TRUE(filesUnder(home).isEmpty());
        EXPECT_TRUE(runs.isEmpty());
    }
}

// A fault while writing (a folder where a file goes) takes back what was written before it.
TEST_F(Installer, FaultWhileWritingLeavesNothingHalfInstalled)
{
    // A folder at the path where a listed file must go makes that one write fail.
    QDir().mkpath(prefix + QStringLiteral("/share/doc/nuvex/README.md"));
    const setup::InstallResult r = setup::performSection(inf, QStringLiteral("DefaultInstall"), QStringLiteral("132"), tools);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(QLatin1String("README.md"))) << r.error.toStdString();
    // Files copied before the failing one must have been taken away again.
    EXPECT_TRUE(filesUnder(prefix).isEmpty()) << filesUnder(prefix).join(QLatin1Char(' ')).toStdString();
}

TEST_F(Installer, ProgramReportsAndExitsWithItsStatus)
{
    struct Case {
        const char* name;
        QStringList args;
        int status;
        const char* output;
    };
    const Case cases[] = {
        {"usage", {QStringLiteral("--text")}, 2, "usage: nuvex-install"},
        {"missing script", {QStringLiteral("--text"), QStringLiteral("DefaultInstall"), QStringLiteral("132"), tmp.filePath(QStringLiteral("none/setup.inf"))}, 1, "error: cannot read"},
        {"install", {QStringLiteral("--text"), QStringLiteral("DefaultInstall"), QStringLiteral("132"), inf}, 0, "installed "},
        {"uninstall", {QStringLiteral("--text"), QStringLiteral("DefaultUninstall"), QStringLiteral("132"), inf}, 0, "removed "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home);
        // PATH names a folder that does not exist, so the program finds no cache tools and never
        // runs them.
        env.insert(QStringLiteral("PATH"), tmp.filePath(QStringLiteral("nothing"))); // no cache tools
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(NUVEX_INSTALL), c.args);
        ASSERT_TRUE(p.waitForFinished(60000));
        // The cases expect status 2 for usage, 1 for an error and 0 for success.
        EXPECT_EQ(p.exitCode(), c.status);
        const QString out = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
        EXPECT_TRUE(out.contains(QString::fromUtf8(c.output))) << out.toStdString();
    }
    // The uninstall case runs after the install case, so an empty prefix shows it removed
    // everything the install wrote.
    EXPECT_TRUE(filesUnder(prefix).isEmpty());
}

} // namespace
