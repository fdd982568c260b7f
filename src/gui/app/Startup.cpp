#include "gui/app/Startup.h"

#include "core/AppState.h"
#include "core/format/Formats.h"
#include "core/text/Texts.h"
#include "gui/analysis/AnalysisScreenshots.h"
#include "gui/app/frmPrgV.h"
#include "gui/card/CardScreenshots.h"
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
    QDir().mkpath(dir);
    w->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}
} // namespace

QString usageText()
{
    return QStringLiteral("usage: nuvex [--lang en|de] [--card SEGMENT] [PORTFOLIO]\n"
                          "  --lang en|de    display language at start-up, kept for later starts\n"
                          "  --card SEGMENT  open the card in that segment (as the card window shows it)\n");
}

std::optional<StartOptions> parseCommandLine(const QStringList& args, QString* error)
{
    StartOptions o;
    bool positional = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (!positional && a == QLatin1String("--")) {
            positional = true;
        } else if (!positional
            && (a == QLatin1String("--lang") || a == QLatin1String("--screenshot") || a == QLatin1String("--card"))) {
            if (i + 1 >= args.size()) {
                *error = a + QStringLiteral(" needs a value");
                return std::nullopt;
            }
            const QString v = args[++i];
            if (a == QLatin1String("--screenshot")) {
                o.screenshotDir = v;
            } else if (a == QLatin1String("--card")) {
                bool ok = false;
                o.cardSegment = v.toInt(&ok);
                if (!ok || o.cardSegment < 1) {
                    *error = QStringLiteral("--card takes a segment number, not ") + v;
                    return std::nullopt;
                }
            } else if (v == QLatin1String("en")) {
                o.language = 0;
            } else if (v == QLatin1String("de")) {
                o.language = 1;
            } else {
                *error = QStringLiteral("--lang takes en or de, not ") + v;
                return std::nullopt;
            }
        } else if (!positional && a.startsWith(QLatin1String("--"))) {
            *error = QStringLiteral("unknown option ") + a;
            return std::nullopt;
        } else if (o.portfolioPath.isEmpty()) {
            o.portfolioPath = a;
        } else {
            *error = QStringLiteral("only one portfolio can be opened: ") + a;
            return std::nullopt;
        }
    }
    return o;
}

int storedStartupLanguage()
{
    QSettings settings(QStringLiteral("Nuvex"), QStringLiteral("Nuvex"));
    if (!settings.contains(LanguageKey))
        return QLocale::system().language() == QLocale::German ? 1 : 0;
    bool ok = false;
    const int v = settings.value(LanguageKey).toInt(&ok);
    return ok && v == 1 ? 1 : 0;
}

void storeStartupLanguage(int language)
{
    QSettings settings(QStringLiteral("Nuvex"), QStringLiteral("Nuvex"));
    settings.setValue(LanguageKey, language == 1 ? 1 : 0);
}

std::unique_ptr<frmPrgV> startNuvex(AppState& s, const StartOptions& options)
{
    // Every text exists before anything is shown; then the start-up language.
    setLanguage(0);
    if (options.language >= 0)
        storeStartupLanguage(options.language);
    setLanguage(options.language >= 0 ? options.language : storedStartupLanguage());

    auto title = std::make_unique<frmTitel>(false);
    title->show();
    QElapsedTimer shown;
    shown.start();

    s.dialogs->setBusy(true);
    s.analysis.from = earliestDate();
    s.analysis.until = s.today();
    s.summary = SummarySettings {};
    detectCurrencySymbol(s.formats, *s.dialogs);
    s.portfolio.filePath = options.portfolioPath;

    const qint64 left = options.titleMilliseconds - shown.elapsed();
    if (left > 0) {
        QEventLoop wait;
        QTimer::singleShot(int(left), &wait, &QEventLoop::quit);
        wait.exec();
    }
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

int runNuvex(int argc, char** argv)
{
    // Usage needs no display: answered before the windowing system is asked for.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0)
            break;
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(usageText().toLocal8Bit().constData(), stdout);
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
    if (args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"))) {
        QTextStream(stdout) << usageText();
        return 0;
    }
    QString error;
    const auto options = parseCommandLine(args, &error);
    if (!options) {
        QTextStream(stderr) << "nuvex: " << error << '\n' << usageText();
        return 2;
    }

    QtDialogs dialogs;
    AppState s(dialogs);
    dialogs.setEndHandler([&s] {
        s.file.close();
        std::exit(1);
    });
    auto main = startNuvex(s, *options);
    dialogs.setParentWindow(main.get());

    if (!options->screenshotDir.isEmpty()) {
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
        if (frmHC* contents = frmHC::instance()) {
            save(contents, dir, QStringLiteral("help-contents-") + lang);
            contents->cmdO()->click();
            QCoreApplication::processEvents();
        }
        if (frmH* topic = frmH::instance()) {
            save(topic, dir, QStringLiteral("help-topic-") + lang);
            topic->close();
        }
        if (s.portfolio.isOpen()) {
            saveCardScreenshots(s, main.get(), dir, lang);
            saveSummaryScreenshots(s, main.get(), dir, lang);
            saveAnalysisScreenshots(s, main.get(), dir, lang);
        }
        s.file.close();
        return 0;
    }
    return app.exec();
}

} // namespace nuvex::gui
