/*
 * Runs the poppler tools pdfinfo, pdftotext and pdfimages as child processes and parses what they
 * print. readPdf fills a PdfContents from three runs: the page count from pdfinfo, the page texts
 * from the -layout output, and the words with their boxes from the -bbox output. runTool makes a
 * missing tool or a nonzero exit a test failure but still returns whatever standard output there
 * was, so a failed run leaves fields empty or zero instead of stopping the test. Tests then look
 * up words with find or one.
 */
#pragma once

#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace nuvex::test {

// A printed PDF read back with poppler-utils: the page count, the text of each page as laid out,
// and every word with its box in points (origin top left).
struct PdfWord {
    QString text;
    int page; // from 1
    double xMin, yMin, xMax, yMax;
    double height() const { return yMax - yMin; }
};

struct PdfContents {
    int pages = 0;
    QStringList pageTexts;
    QList<PdfWord> words;
    // Every page tag overwrites these, so they hold the size of the last page read.
    double pageWidth = 0;
    double pageHeight = 0;

    QList<PdfWord> find(const QString& text) const
    {
        QList<PdfWord> found;
        for (const PdfWord& w : words)
            if (w.text == text)
                found << w;
        return found;
    }
    // The one word with this text; fails the test when there is not exactly one.
    PdfWord one(const QString& text) const
    {
        const auto found = find(text);
        EXPECT_EQ(found.size(), 1) << text.toStdString();
        // With no match, a placeholder on page 0 with an all-zero box lets the caller go on; with
        // several, the first is returned after the failure.
        return found.isEmpty() ? PdfWord {text, 0, 0, 0, 0, 0} : found.first();
    }
    // Pages are joined again with the form feed that pdftotext puts between them.
    QString allText() const { return pageTexts.join(QLatin1Char('\f')); }
};

inline QString runTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    // Fails when the program can't be launched, e.g. when it isn't installed.
    if (!p.waitForStarted()) {
        ADD_FAILURE() << program.toStdString() << " is missing (Debian package poppler-utils)";
        return {};
    }
    // -1 waits with no time limit; any error output is shown with a nonzero exit code.
    p.waitForFinished(-1);
    EXPECT_EQ(p.exitCode(), 0) << program.toStdString() << ": " << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline PdfContents readPdf(const QString& path)
{
    PdfContents c;
    const QString info = runTool(QStringLiteral("pdfinfo"), {path});
    const auto pages
        = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
              .match(info);
    // 0 when the output has no "Pages:" line.
    c.pages = pages.hasMatch() ? pages.captured(1).toInt() : 0;

    QString layout
        = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // pdftotext ends the last page with a form feed too; without the chop, split would add an
    // empty last page.
    if (layout.endsWith(QLatin1Char('\f')))
        layout.chop(1);
    c.pageTexts = layout.split(QLatin1Char('\f'));

    const QString boxes
        = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    const QRegularExpression pageRe(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">"));
    const QRegularExpression wordRe(QStringLiteral("<word xMin=\"([\\d.-]+)\" yMin=\"([\\d.-]+)\" "
                                                   "xMax=\"([\\d.-]+)\" yMax=\"([\\d.-]+)\">([^<]*)</word>"));
    int page = 0;
    // The -bbox output is read one line at a time, with one page or word tag on each line the
    // expressions match.
    for (const QString& line : boxes.split(QLatin1Char('\n'))) {
        if (const auto m = pageRe.match(line); m.hasMatch()) {
            // Pages count from 1; a word before any page tag would get page 0.
            ++page;
            c.pageWidth = m.captured(1).toDouble();
            c.pageHeight = m.captured(2).toDouble();
        } else if (const auto w = wordRe.match(line); w.hasMatch()) {
            QString text = w.captured(5);
            // The word text is unescaped for the &, < and > characters.
            text.replace(QLatin1String("&amp;"), QLatin1String("&"));
            text.replace(QLatin1String("&lt;"), QLatin1String("<"));
            text.replace(QLatin1String("&gt;"), QLatin1String(">"));
            c.words.append({text, page, w.captured(1).toDouble(), w.captured(2).toDouble(),
                w.captured(3).toDouble(), w.captured(4).toDouble()});
        }
    }
    return c;
}

// The images a PDF holds ("pdfimages -list"), as "width x height" each.
inline QStringList pdfImages(const QString& path)
{
    QStringList sizes;
    const QStringList lines = runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path})
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Two heading lines, then one line per image: page num type width height ...
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList f = lines[i].simplified().split(QLatin1Char(' '));
        // Lines with fewer than five fields are skipped; a line "1 0 image 32 16 ..." gives
        // "32x16".
        if (f.size() > 4)
            sizes << f[3] + QLatin1Char('x') + f[4];
    }
    return sizes;
}

} // namespace nuvex::test
