#include "core/text/Texts.h"

#include <QLibraryInfo>
#include <QTranslator>

namespace nuvex {

namespace {
int g_language = 0;

QTranslator& germanTranslator()
{
    static QTranslator translator;
    return translator;
}

// Qt's own texts (file dialogs, standard buttons) in the same language as ours.
QTranslator& qtGermanTranslator()
{
    static QTranslator translator;
    return translator;
}
} // namespace

void setLanguage(int lang)
{
    if (lang != 0 && lang != 1)
        return;
    auto& de = germanTranslator();
    auto& qt = qtGermanTranslator();
    QCoreApplication::removeTranslator(&de);
    QCoreApplication::removeTranslator(&qt);
    if (lang == 1) {
        if (de.isEmpty() && !de.load(QStringLiteral(":/i18n/nuvex_de.qm")))
            return;
        QCoreApplication::installTranslator(&de);
        // Without Qt's catalogue installed its texts simply stay English.
        if (!qt.isEmpty() || qt.load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(&qt);
    }
    g_language = lang;
}

int language()
{
    return g_language;
}

QString titleBanner()
{
    return tx("*** Nuvex for Windows ***");
}

QString productWord()
{
    return titleBanner().mid(4, 5);
}

} // namespace nuvex
