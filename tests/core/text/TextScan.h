#pragma once

#include <QList>
#include <QString>

namespace nuvex::test {

// A display text used in the sources: the literal given to tx() and its disambiguation.
struct TextUse {
    QString text;
    QString disambiguation;
    QString file;
    int line = 0;
};

// Every tx("...") call with a string literal in C++ source text (adjacent literals joined,
// escapes resolved, comments and other literals skipped).
QList<TextUse> findTexts(const QByteArray& source, const QString& file = {});
// The same for every .cpp and .h below a directory.
QList<TextUse> findTextsInTree(const QString& dir);

// One message of a Qt Linguist .ts file.
struct TsMessage {
    QString context;
    QString source;
    QString comment;
    QString translation;
    QString type; // "" when finished, else "unfinished", "vanished", "obsolete"
    qint64 line = 0;
    QString file; // set by the caller
};

// The messages of a .ts file; `error` is set when the XML cannot be read.
QList<TsMessage> readTs(const QString& path, QString* error);

} // namespace nuvex::test
