/*
 * Connects the chart-drawing commands to a separately built drawing library. The --png, --svg and
 * --chart options become a ChartExport, and the output paths are vetted against portfolios before
 * any work is done. The library is looked for beside the executable, loaded with dlopen at most
 * once per process, and checked for a matching version; drawing then goes through its topTen and
 * tdev calls, and per-file failures are printed. Before the application exists, cliApplication
 * scans the raw arguments to decide whether the application object must come from the library or
 * can be a plain QCoreApplication.
 */
#include "cli/ChartExport.h"

#include "cli/Console.h"

#include "cli/charts/ChartModule.h"

#include "core/portfolio/OutputTarget.h"
#include "core/portfolio/SafeIo.h"

#include <QCoreApplication>

#include <dlfcn.h>

#include <filesystem>
#include <string>

namespace nuvex::cli {

OptionTable chartExportOptions(const QStringList& chartNames)
{
    return {
        {QStringLiteral("--png"), QStringLiteral("FILE"), tx("write the chart as a PNG image")},
        {QStringLiteral("--svg"), QStringLiteral("FILE"), tx("write the chart as an SVG image")},
        {QStringLiteral("--chart"), chartNames.join(QLatin1Char('|')),
            tx("which chart (default %1)").arg(chartNames.value(0)), chartNames},
    };
}

ChartExport chartExportArgs(const CommandArgs& a, const QStringList& chartNames)
{
    ChartExport e;
    e.png = a.value("--png").value_or(QString());
    e.svg = a.value("--svg").value_or(QString());
    // value_or turns a present but empty value into the same empty string as an absent option. The
    // option is therefore tested separately here, since wanted() alone would treat it as never
    // given.
    if (a.value("--png") && e.png.isEmpty())
        throw UsageError {tx("--png needs a file name")};
    if (a.value("--svg") && e.svg.isEmpty())
        throw UsageError {tx("--svg needs a file name")};
    if (const auto chart = a.value("--chart")) {
        if (!e.wanted())
            throw UsageError {tx("--chart goes with --png or --svg")};
        // indexOf yields -1 for a name not in the list, which is rejected just below. Without
        // --chart the index stays 0, the default.
        e.chart = int(chartNames.indexOf(*chart));
        if (e.chart < 0)
            throw UsageError {tx("--chart takes %1, not %2").arg(chartNames.join(QLatin1Char('|')), *chart)};
    }
    return e;
}

namespace {

// The drawing library sits beside the tool in the build tree and in its library folder when
// installed; nothing else is searched, so no other file can be loaded in its place.
std::string chartModulePath()
{
    std::error_code ec;
    // If /proc/self/exe cannot be read, the empty path makes the library count as missing.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return {};
    const std::filesystem::path dir = exe.parent_path();
    // The build-tree location is tried before the installed subfolder, and the first regular file
    // found is used.
    for (const std::filesystem::path& p :
        {dir / NUVEX_CHART_MODULE, dir / NUVEX_CHART_MODULE_INSTALLED / NUVEX_CHART_MODULE}) {
        if (std::filesystem::is_regular_file(p, ec))
            return p.string();
    }
    return {};
}

// The library as loaded once, on first use, or why it could not be.
struct LoadedModule {
    const ChartModule* module = nullptr;
    enum { Missing, NotLoaded, WrongVersion } problem = Missing;
    QString detail;
};

const LoadedModule& chartModule()
{
    // The static is initialised once, on the first call, and its result (the module or the reason
    // it failed) is reused by every later call, so loading is never retried.
    static const LoadedModule loaded = [] {
        LoadedModule l;
        const std::string path = chartModulePath();
        if (path.empty())
            return l;
        l.detail = QString::fromStdString(path);
        // RTLD_NOW resolves all symbols at load time, so an incomplete library fails here rather
        // than in the middle of drawing. RTLD_LOCAL keeps its symbols out of the global namespace.
        void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            l.problem = LoadedModule::NotLoaded;
            l.detail = QString::fromLocal8Bit(::dlerror());
            return l;
        }
        using Entry = const ChartModule* (*)();
        const auto entry = reinterpret_cast<Entry>(::dlsym(handle, ChartModuleEntry));
        const ChartModule* m = entry ? entry() : nullptr;
        // A missing entry symbol, a null module and a version mismatch are all reported as
        // WrongVersion, with detail still holding the path.
        if (!m || m->version != ChartModuleVersion) {
            l.problem = LoadedModule::WrongVersion;
            return l;
        }
        m->forwardFaults(&iofault::check);
        // The handle is never closed, so the module pointer stays usable for the rest of the
        // process.
        l.module = m;
        return l;
    }();
    return loaded;
}

// Null, with the reason on standard error, when the library cannot be used.
const ChartModule* drawingLibrary()
{
    const LoadedModule& l = chartModule();
    if (l.module)
        return l.module;
    // Each problem prints its own message here; callers only see nullptr and need not report
    // anything more.
    switch (l.problem) {
    case LoadedModule::Missing:
        fail(tx("cannot draw charts: the drawing library %1 is missing").arg(QLatin1String(NUVEX_CHART_MODULE)));
        break;
    case LoadedModule::NotLoaded: fail(tx("cannot draw charts: %1").arg(l.detail)); break;
    case LoadedModule::WrongVersion:
        fail(tx("cannot draw charts: %1 belongs to another version").arg(l.detail));
        break;
    }
    return nullptr;
}

bool reportFailures(const QList<ChartFailure>& failed)
{
    // Every failure is printed before returning, and the result is true only when the list is
    // empty.
    for (const ChartFailure& f : failed) {
        const QString text = tx("cannot write the picture %1").arg(f.file);
        fail(f.reason.isEmpty() ? text : text + QStringLiteral(": ") + f.reason);
    }
    return failed.isEmpty();
}

} // namespace

bool chartFilesAllowed(const ChartExport& e, const QString& portfolio)
{
    bool allowed = true;
    // Both names are passed even when one is empty, and the loop does not stop at the first
    // refusal, so every refused file is reported in one run.
    for (const QString& file : {e.png, e.svg}) {
        if (const QString refused = outputRefusal(file, portfolio); !refused.isEmpty()) {
            fail(refused);
            allowed = false;
        }
    }
    return allowed;
}

bool writeChartFiles(const ChartExport& e, const TopTenResult& r, const TopTenTexts& t)
{
    const ChartModule* m = drawingLibrary();
    // This short-circuits, so no drawing call is made when the library is unavailable; the reason
    // has already been printed by drawingLibrary.
    return m && reportFailures(m->topTen({e.png, e.svg}, e.chart, r, t));
}

bool writeChartFiles(const ChartExport& e, const TdevResult& r)
{
    const ChartModule* m = drawingLibrary();
    return m && reportFailures(m->tdev({e.png, e.svg}, e.chart, r));
}

bool drawsChart(const QStringList& args)
{
    for (const QString& a : args) {
        // Words after -- are positional, so a --png there does not count.
        if (a == QLatin1String("--"))
            return false;
        // Both the separate-value form and the --png=FILE form are recognised.
        if (a == QLatin1String("--png") || a == QLatin1String("--svg")
            || a.startsWith(QLatin1String("--png=")) || a.startsWith(QLatin1String("--svg=")))
            return true;
    }
    return false;
}

std::unique_ptr<QCoreApplication> cliApplication(int& argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    // When no chart file is asked for, the drawing library is never loaded.
    if (!drawsChart(args))
        return std::make_unique<QCoreApplication>(argc, argv);
    const ChartModule* m = drawingLibrary();
    // This is null when the library is unavailable, with the reason already on standard error;
    // otherwise the caller owns the library's application object.
    return m ? std::unique_ptr<QCoreApplication>(m->application(argc, argv)) : nullptr;
}

} // namespace nuvex::cli
