/*
 * Parses the command line, chooses and stores the start-up language, and shows the title window
 * for a minimum time while the application state is prepared; then it creates and shows the main
 * window. runNuvex answers --help and --version before any QApplication exists. It then parses the
 * options, ties the dialogs to the state, starts up, and either enters the event loop or, with
 * --screenshot, saves pictures of a fixed series of windows and returns. startOptions feeds both
 * the parser and the usage text, so an option added there appears in both.
 */
#include "gui/app/Startup.h"

#include "core/AppState.h"
#include "core/format/Formats.h"
#include "core/text/Texts.h"
#include "gui/analysis/AnalysisScreenshots.h"
#include "gui/app/frmPrgV.h"
#include "gui/card/CardScreenshots.h"
#include "gui/quotes/QuotesScreenshots.h"
#include "gui/summary/SummaryScreenshots.h"
#include "gui/app/frmSpAb.h"
#include "gui/app/frmTitel.h"
#include "gui/help/Help.h"
#include "gui/help/frmH.h"
#include "gui/help/frmHC.h"
#include "gui/ui/QtDialogs.h"
#include "gui/ui/WindowHelpers.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QSettings>
#include <QTextStream>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace nuvex::gui {

namespace {
const QString LanguageKey = QStringLiteral("startupLanguage");

void save(QWidget* w, const QString& dir, const QString& name)
{
    saveWindowPicture(w, dir, name);
}
} // namespace

OptionTable startOptions()
{
    return {
        {QStringLiteral("--lang"), QStringLiteral("en|de"), tx("display language at start-up, kept for later starts"),
            {QStringLiteral("en"), QStringLiteral("de")}},
        {QStringLiteral("--card"), QStringLiteral("SEGMENT"),
            tx("open the card in that segment (as the card window shows it)")},
        {QStringLiteral("--screenshot"), QStringLiteral("DIR"), tx("save pictures of the windows and end"), {}, true},
        {QStringLiteral("--help"), {}, tx("this help")},
        {QStringLiteral("--version"), {}, tx("print the program version")},
    };
}

QString usageText()
{
    return tx("usage:") + QStringLiteral(" nuvex [") + tx("OPTIONS") + QStringLiteral("] [PORTFOLIO]\n\n")
        + tx("options:") + QLatin1Char('\n') + optionHelp(startOptions());
}

std::optional<StartOptions> parseCommandLine(const QStringList& args, QString* error)
{
    const ParsedOptions p = parseOptions(args, startOptions());
    // The lambda stores the message and returns nullopt, which converts to the empty optional this
    // function returns.
    auto fails = [error](const QString& why) {
        *error = why;
        return std::nullopt;
    };
    if (!p.error.isEmpty())
        return fails(p.error);
    // A second positional argument is refused, and the message names it.
    if (p.positional.size() > 1)
        return fails(tx("only one portfolio can be opened: %1").arg(p.positional[1]));
    StartOptions o;
    // Without a positional argument this is empty, which means no portfolio.
    o.portfolioPath = p.positional.value(0);
    o.screenshotDir = p.values.value(QStringLiteral("--screenshot"));
    if (const auto v = p.values.constFind(QStringLiteral("--card")); v != p.values.constEnd()) {
        bool ok = false;
        // Both "--card x" and "--card 0" fail here; "--card 3" sets segment 3.
        o.cardSegment = v->toInt(&ok);
        if (!ok || o.cardSegment < 1)
            return fails(tx("--card takes a segment number, not %1").arg(*v));
    }
    if (const auto v = p.values.constFind(QStringLiteral("--lang")); v != p.values.constEnd()) {
        if (*v != QLatin1String("en") && *v != QLatin1String("de"))
            return fails(tx("--lang takes en or de, not %1").arg(*v));
        // de becomes 1 and en becomes 0, the numbers setLanguage and the stored setting use.
        o.language = *v == QLatin1String("de") ? 1 : 0;
    }
    return o;
}

int storedStartupLanguage()
{
    QSettings settings(QStringLiteral("Nuvex"), QStringLiteral("Nuvex"));
    // With nothing stored, a German system locale gives 1 and any other locale gives 0.
    if (!settings.contains(LanguageKey))
        return QLocale::system().language() == QLocale::German ? 1 : 0;
    bool ok = false;
    const int v = settings.value(LanguageKey).toInt(&ok);
    // A stored value that is unreadable or anything but 1 reads as English.
    return ok && v == 1 ? 1 : 0;
}

void storeStartupLanguage(int language)
{
    QSettings settings(QStringLiteral("Nuvex"), QStringLiteral("Nuvex"));
    // Any value other than 1 is stored as 0.
    settings.setValue(LanguageKey, language == 1 ? 1 : 0);
}

std::unique_ptr<frmPrgV> startNuvex(AppState& s, const StartOptions& options)
{
    // Every text exists before anything is shown; then the start-up language.
    setLanguage(0);
    // An explicit --lang is stored before it is applied, so later starts without --lang keep it.
    if (options.language >= 0)
        storeStartupLanguage(options.language);
    setLanguage(options.language >= 0 ? options.language : storedStartupLanguage());

    auto title = std::make_unique<frmTitel>(false);
    title->show();
    // Timing starts once the title is shown, so the preparation below counts towards
    // titleMilliseconds.
    QElapsedTimer shown;
    shown.start();

    // The dialogs stay busy until the main window is shown.
    s.dialogs->setBusy(true);
    s.analysis.from = earliestDate();
    s.analysis.until = s.today();
    s.summary = SummarySettings {};
    detectCurrencySymbol(s.formats, *s.dialogs);
    s.portfolio.filePath = options.portfolioPath;

    // The title stays for whatever time is left. With the default 1500 ms and 400 ms already
    // spent, it waits 1100 ms; if preparation took longer, there is no wait.
    const qint64 left = options.titleMilliseconds - shown.elapsed();
    if (left > 0) {
        QEventLoop wait;
        // A local event loop keeps events running during the wait, so the title window stays
        // painted.
        QTimer::singleShot(int(left), &wait, &QEventLoop::quit);
        wait.exec();
    }
    // The title picture is taken before the window closes.
    if (!options.screenshotDir.isEmpty())
        save(title.get(), options.screenshotDir,
            QStringLiteral("title-") + (language() == 1 ? QStringLiteral("de") : QStringLiteral("en")));
    title->close();
    title.reset();

    auto main = std::make_unique<frmPrgV>(s);
    main->setStartCard(options.cardSegment);
    main->load();
    main->show();
    s.dialogs->setBusy(false);
    return main;
}

namespace {
// The usage in the language the program would start in (--lang, else the stored start-up
// language), without a display.
int printUsage(int argc, char** argv)
{
    // Only a QCoreApplication is created here. It gives arguments() and the organisation and
    // application names that QSettings needs, without needing a display.
    QCoreApplication core(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Nuvex"));
    QCoreApplication::setApplicationName(QStringLiteral("Nuvex"));
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    QString error;
    const auto options = parseCommandLine(args, &error);
    // A parse error is ignored here; the usage then appears in the stored language.
    setLanguage(options && options->language >= 0 ? options->language : storedStartupLanguage());
    std::fputs(usageText().toLocal8Bit().constData(), stdout);
    return 0;
}
} // namespace

int runNuvex(int argc, char** argv)
{
    // Usage and version need no display: answered before the windowing system is asked for.
    for (int i = 1; i < argc; ++i) {
        // A "--" ends the scan, so later arguments are never taken for --help or --version.
        if (std::strcmp(argv[i], "--") == 0)
            break;
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
            return printUsage(argc, argv);
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("nuvex %s\n", ProgramVersion);
            return 0;
        }
    }
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Nuvex"));
    QApplication::setApplicationName(QStringLiteral("Nuvex"));
    QApplication::setApplicationVersion(QString::fromLatin1(ProgramVersion));
    QApplication::setFont(shellFont());

    QStringList args = QApplication::arguments();
    args.removeFirst();
    QString error;
    const auto options = parseCommandLine(args, &error);
    if (!options) {
        // A usage error prints the message and the usage to stderr and exits with status 2.
        QTextStream(stderr) << "nuvex: " << error << '\n' << usageText();
        return 2;
    }

    QtDialogs dialogs;
    AppState s(dialogs);
    // The end handler closes the portfolio file and exits the process with status 1.
    dialogs.setEndHandler([&s] {
        s.file.close();
        std::exit(1);
    });
    auto main = startNuvex(s, *options);
    // The dialogs get the main window as their parent only once it exists.
    dialogs.setParentWindow(main.get());

    if (!options->screenshotDir.isEmpty()) {
        // Pending events run first, so the main window is painted, and the portfolio state is
        // settled, before the picture and the -file or -none choice.
        QCoreApplication::processEvents();
        const QString lang = language() == 1 ? QStringLiteral("de") : QStringLiteral("en");
        const QString dir = options->screenshotDir;
        save(main.get(), dir,
            QStringLiteral("main-") + lang
                + (s.portfolio.isOpen() ? QStringLiteral("-file") : QStringLiteral("-none")));
        frmTitel info(true);
        info.show();
        QCoreApplication::processEvents();
        save(&info, dir, QStringLiteral("info-") + lang);
        auto* query = new frmSpAb(s, nullptr);
        query->show();
        QCoreApplication::processEvents();
        save(query, dir, QStringLiteral("savequery-") + lang);
        query->close();
        // Help on the quotes topic: the contents, then the topic itself.
        showHelp(s, QStringLiteral("4"), main.get());
        QCoreApplication::processEvents();
        // Either help window may be absent, so each picture is taken only when its instance
        // exists; clicking cmdO goes on from the contents to the topic.
        if (frmHC* contents = frmHC::instance()) {
            save(contents, dir, QStringLiteral("help-contents-") + lang);
            contents->cmdO()->click();
            QCoreApplication::processEvents();
        }
        if (frmH* topic = frmH::instance()) {
            save(topic, dir, QStringLiteral("help-topic-") + lang);
            topic->close();
        }
        // The card, summary, quotes and analysis pictures need an open portfolio.
        if (s.portfolio.isOpen()) {
            saveCardScreenshots(s, main.get(), dir, lang);
            saveSummaryScreenshots(s, main.get(), dir, lang);
            saveQuotesScreenshots(s, main.get(), dir, lang);
            saveAnalysisScreenshots(s, main.get(), dir, lang);
        }
        // The screenshot run closes the file and returns 0 without entering the event loop.
        s.file.close();
        return 0;
    }
    return app.exec();
}

} // namespace nuvex::gui
