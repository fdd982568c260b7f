#include "core/text/Texts.h"

#include <QTranslator>

namespace nuvex {

namespace {
int g_language = 0;

QTranslator& germanTranslator()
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
    QCoreApplication::removeTranslator(&de);
    if (lang == 1) {
        if (de.isEmpty() && !de.load(QStringLiteral(":/i18n/nuvex_de.qm")))
            return;
        QCoreApplication::installTranslator(&de);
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
