#include "render/SummaryPrint.h"

#include "core/text/Texts.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>

#include <algorithm>

namespace nuvex::render {

namespace {

constexpr double TwipsPerInch = 1440;
constexpr double TitleBoxHeight = 325;

// The pages of the print-out in twips, laid out line by line; with a painter they are also drawn.
// Laid out once without one first, so that every page can say how many there are.
class SummaryPages {
public:
    SummaryPages(
        QPagedPaintDevice& device, QPainter* p, const QFont& titleFont, const QFont& listFont, int pageCount)
        : m_device(device)
        , m_p(p)
        , m_dpiX(device.logicalDpiX() > 0 ? device.logicalDpiX() : 72)
        , m_dpiY(device.logicalDpiY() > 0 ? device.logicalDpiY() : 72)
        , m_pageCount(pageCount)
        , m_titleFont(titleFont)
        , m_listFont(listFont)
        , m_headerFont(listFont)
        , m_rowFont(listFont)
    {
        m_headerFont.setBold(true);
        m_headerFont.setUnderline(true);
        m_rowFont.setBold(true);
        m_pageHeight = device.height() * TwipsPerInch / m_dpiY;
        m_left = (device.width() * TwipsPerInch / m_dpiX - SummaryColumnWidth) / 2;
        m_top = m_pageHeight / 20;
        if (m_p) {
            QPen pen(Qt::black);
            pen.setWidthF(2.0 * m_dpiX / TwipsPerInch);
            m_p->setPen(pen);
        }
    }

    // Lays out (and draws) the whole print-out; returns the number of pages.
    int run(const SummaryPrintout& s)
    {
        m_heading = &s;
        heading();
        for (const QString& row : s.rows)
            centred(row);
        if (s.totals) {
            setFont(m_rowFont);
            // The totals stay with the line above them, on the page of the last rows when both fit.
            if (!fits(2 * textHeight()))
                newPage();
            else
                empty();
            centred(*s.totals);
        }
        footer();
        return m_page;
    }

private:
    // The title in its box, the info line and the column headings: the top of every page.
    void heading()
    {
        const SummaryPrintout& s = *m_heading;
        setFont(m_titleFont);
        box(0, 0, SummaryColumnWidth, TitleBoxHeight);
        text((SummaryColumnWidth - textWidth(s.title)) / 2, s.title, (TitleBoxHeight - textHeight()) / 2);
        m_y += TitleBoxHeight;
        m_y += textHeight();
        setFont(m_listFont);
        // Wrapped where the column ends.
        const int fit = std::max(1, int(SummaryColumnWidth / textWidth(QStringLiteral("A"))));
        place(0, s.infoLine.left(fit));
        if (s.infoLine.size() > fit)
            place(0, s.infoLine.mid(fit));
        m_y += textHeight();
        setFont(m_headerFont);
        place((SummaryColumnWidth - textWidth(s.headerLine)) / 2, s.headerLine);
        m_y += textHeight();
        setFont(m_rowFont);
        m_bodyTop = m_y;
    }

    // "Page n of m", centred in the bottom margin.
    void footer()
    {
        const QFont kept = m_font;
        setFont(m_titleFont);
        const QString t = tx("Page %1 of %2").arg(m_page).arg(std::max(m_pageCount, m_page));
        text((SummaryColumnWidth - textWidth(t)) / 2, t,
            m_pageHeight - 2 * m_top + (m_top - textHeight()) / 2 - m_y);
        setFont(kept);
    }

    void newPage()
    {
        footer();
        if (m_p)
            m_device.newPage();
        ++m_page;
        m_y = 0;
        heading();
    }

    bool fits(double height) const { return m_top + m_y + height <= m_pageHeight - m_top; }

    // A line of the body; a new page first when it would pass the bottom margin. A page holds at
    // least one line below its heading, however small the paper.
    void centred(const QString& s)
    {
        if (m_y > m_bodyTop && !fits(textHeight()))
            newPage();
        place((SummaryColumnWidth - textWidth(s)) / 2, s);
    }
    void empty() { m_y += textHeight(); }
    void place(double x, const QString& s)
    {
        text(x, s);
        m_y += textHeight();
    }

    void setFont(const QFont& f)
    {
        m_font = f;
        if (m_p)
            m_p->setFont(f);
    }
    double textWidth(const QString& s) const
    {
        return QFontMetricsF(m_font, &m_device).horizontalAdvance(s) * TwipsPerInch / m_dpiX;
    }
    double textHeight() const { return QFontMetricsF(m_font, &m_device).height() * TwipsPerInch / m_dpiY; }

    void box(double x1, double y1, double x2, double y2)
    {
        if (m_p)
            m_p->drawRect(QRectF(QPointF(devX(x1), devY(m_y + y1)), QPointF(devX(x2), devY(m_y + y2))));
    }
    void text(double x, const QString& s, double yOffset = 0)
    {
        if (m_p)
            m_p->drawText(
                QPointF(devX(x), devY(m_y + yOffset) + QFontMetricsF(m_font, &m_device).ascent()), s);
    }
    double devX(double twips) const { return (m_left + twips) * m_dpiX / TwipsPerInch; }
    double devY(double twips) const { return (m_top + twips) * m_dpiY / TwipsPerInch; }

    QPagedPaintDevice& m_device;
    QPainter* m_p;
    double m_dpiX, m_dpiY;
    int m_pageCount;
    QFont m_titleFont, m_listFont, m_headerFont, m_rowFont, m_font;
    const SummaryPrintout* m_heading = nullptr;
    double m_pageHeight = 0, m_left = 0, m_top = 0, m_y = 0, m_bodyTop = 0;
    int m_page = 1;
};

} // namespace

int printSummary(QPagedPaintDevice& device, QPainter& p, const SummaryPrintout& s, const QFont& titleFont,
    const QFont& listFont)
{
    const int pages = SummaryPages(device, nullptr, titleFont, listFont, 0).run(s);
    return SummaryPages(device, &p, titleFont, listFont, pages).run(s);
}

} // namespace nuvex::render
