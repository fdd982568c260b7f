#pragma once

#include "core/portfolio/FileBuilder.h"
#include "core/portfolio/FileOps.h"
#include "support/CoreFixture.h"

#include <QFile>

#include <ostream>

// Readable failures for texts.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace nuvex::test {

// A portfolio written byte by byte, opened as the program does, with its quotes file beside it.
class AnalysisTest : public CoreFixture {
public:
    explicit AnalysisTest(const QLocale& locale = usLocale())
        : CoreFixture(locale)
    {
    }
    // Also built directly, once per locale of a table.
    using CoreFixture::dialogs;
    using CoreFixture::dir;
    using CoreFixture::state;

    void open(const FileBuilder& b)
    {
        b.writeTo(pf);
        state.portfolio.filePath = pf;
        valdatei(state, OpenMode::Open);
        ASSERT_TRUE(state.portfolio.isOpen()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
        dialogs.clear();
    }

    // The quotes file: one line per entry, title padded to 26 characters, then the fields as given.
    void writeQuotes(const QByteArray& lines)
    {
        QFile f(quotesPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(lines);
    }
    static QByteArray quoteLine(const char* title, const char* price, const char* factor = "")
    {
        return QByteArray(title).leftJustified(26, ' ') + QByteArray(price).rightJustified(11, ' ')
            + QByteArray(factor).rightJustified(11, ' ') + "\r\n";
    }

    // n purchases of one share each on consecutive days of 2020.
    static std::vector<Slot> purchaseLines(int n)
    {
        std::vector<Slot> out;
        for (int i = 0; i < n; ++i)
            out.push_back(purchase(1, 1 + i % 28, 1 + i / 28, 2020, -10));
        return out;
    }

    void TestBody() override { }

    QString pf = dir.filePath(QStringLiteral("p.nvx"));
    QString quotesPath = dir.filePath(QStringLiteral("p.txt"));
};

} // namespace nuvex::test
