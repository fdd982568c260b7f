/*
 * Takes pictures of the card editor in several states from the open portfolio, then of the
 * new-card and printer-selection dialogs. For each picture, findCard walks all cards for one that
 * fits, shoot opens it in a card window, optionally arranges the window, saves its picture and
 * closes it without the save query. A card of the older format is written to a portfolio file of
 * its own and opened in place of the demo portfolio. After its picture the file is removed and the
 * demo is opened again. A state for which no card fits is skipped, because findCard then gives 0
 * and shoot returns at once.
 */
#include "gui/card/CardScreenshots.h"

#include "core/AppState.h"
#include "core/portfolio/CardMath.h"
#include "core/portfolio/CardFile.h"
#include "core/portfolio/FileFormat.h"
#include "core/portfolio/FileOps.h"
#include "core/ui/ScriptedDialogs.h"
#include "gui/card/InPlaceInputs.h"
#include "gui/card/frmKarte.h"
#include "gui/card/frmNKa.h"
#include "gui/print/frmSelPr.h"
#include "gui/ui/WindowHelpers.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QKeyEvent>
#include <QPrinter>
#include <QTableWidget>
#include <QTimer>

#include <cmath>
#include <utility>
#include <vector>
#include <functional>

namespace nuvex::gui {

namespace {

// The first card whose lines satisfy `want`, or 0.
std::int32_t findCard(AppState& s, const std::function<bool(const CurrentCard&)>& want)
{
    // Each card is read into s.card and totalled before `want` sees it. Once a card has matched,
    // the remaining callbacks return at once, so the first match in walk order wins and later
    // cards are not read.
    std::int32_t found = 0;
    walkCards(s, [&] {
        if (found)
            return;
        readCard(s);
        computeTotals(s);
        if (want(s.card))
            found = s.card.cardStart;
    });
    return found;
}

// Drops the on-closed callback first, so that the window does not hand control back to its caller.
// Hiding does not go through closeEvent, so no save query appears. processEvents lets pending
// events run before the next window opens.
void closeQuietly(frmKarte* w)
{
    w->setOnClosed({});
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->hide();
    w->deleteLater();
    QCoreApplication::processEvents();
}
// A small portfolio of the older format: one card with fractional quantities, so it is stored in
// the wide layout that the card window marks with ".".
QString olderFormatPortfolio(AppState& s, const QString& dir)
{
    // Removing a file left over from an earlier run means the file holds only this card.
    const QString path = QDir(dir).filePath(QStringLiteral("older-format.nvx"));
    QFile::remove(path);
    CurrentCard c;
    c.cardTitle = QStringLiteral("Altbestand Fonds").leftJustified(TitleLength);
    c.cardStart = SegmentSize2;
    const struct {
        LineType type;
        float qty;
        int d, m, y;
        float amount;
    } lines[] = {{LineType::Purchase, 12.5f, 3, 4, 1998, -1250}, {LineType::DivFee, 12.5f, 1, 6, 1999, 31.25f},
        {LineType::Purchase, 7.25f, 2, 11, 2001, -580}};
    // Lines are stored from index 1: ++c.zend makes zend 1, 2 and 3 as the three lines go in, so
    // it ends as the line count.
    for (const auto& l : lines) {
        CardLine& x = c.line[++c.zend];
        x.type = l.type;
        x.qty = l.qty;
        x.day = std::int16_t(l.d);
        x.month = std::int16_t(l.m);
        x.year = std::int16_t(l.y);
        x.amount = l.amount;
    }
    // A scratch AppState with scripted dialogs lets the totals and the quantity-layout check run
    // on this card without touching `s` or showing anything.
    ScriptedDialogs quiet;
    AppState tmp(quiet, s.formats.locale());
    tmp.portfolio.segmentSize = SegmentSize2;
    tmp.card = c;
    computeTotals(tmp);
    checkQtyLayout(tmp);
    // The buffer holds 2 * SegmentSize2 - 1 records: header records 1 .. SegmentSize2 - 1, then
    // the card's segment from record SegmentSize2 on, which is why cardStart is SegmentSize2.
    // Record r starts at byte (r - 1) * RecordSize, so record 1 starts at 0.
    std::vector<std::uint8_t> bytes(std::size_t(2 * SegmentSize2 - 1) * RecordFile::RecordSize);
    const auto put = [&](int record, const RecordFile::Record& r) {
        std::copy(r.begin(), r.end(), bytes.begin() + std::ptrdiff_t(record - 1) * RecordFile::RecordSize);
    };
    const auto header = fileformat::headerRecords(SegmentSize2, SegmentSize2, QStringLiteral("2.10"));
    for (int record = 1; record < SegmentSize2; ++record)
        put(record, header[std::size_t(record - 1)]);
    encodeSegment(tmp, 0, bytes.data() + std::size_t(SegmentSize2 - 1) * RecordFile::RecordSize);
    QFile f(path);
    // If the file cannot be written, the empty path makes the caller skip the older-format
    // picture.
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    return path;
}

} // namespace

void saveCardScreenshots(AppState& s, QWidget* main, const QString& dir, const QString& lang)
{
    // A start of 0 or less means no card fitted, and nothing is opened. After the picture,
    // cardChanged is cleared so that an arrangement that altered s.card does not count as an edit.
    // The main window is shown again because opening the card window hid it.
    const auto shoot = [&](std::int32_t start, const QString& name, const std::function<void(frmKarte*)>& arrange) {
        if (start <= 0)
            return;
        frmKarte* w = frmKarte::openStoredCard(s, start, main);
        if (arrange)
            arrange(w);
        saveWindowPicture(w, dir, QStringLiteral("card-") + name + QLatin1Char('-') + lang);
        s.card.cardChanged = false;
        closeQuietly(w);
        main->show();
    };
    const auto carry = findCard(s, [](const CurrentCard& c) { return c.line[1].type == LineType::CarryOver; });
    shoot(carry, QStringLiteral("carryover"), {});
    // An open card with 3 to 17 lines. The picture shows a yield computed with a sale six months
    // after the last line, at 20% above the absolute average price. For example, a last line on
    // 15.01.2020 and an average of -50 give a sale on 15.07.2020 at 60.
    const auto open = findCard(s, [](const CurrentCard& c) { return !c.isComplete() && c.zend > 2 && c.zend < 18; });
    shoot(open, QStringLiteral("whatif"), [&](frmKarte* w) {
        CurrentCard& c = s.card;
        const CardLine& last = c.line[c.zend];
        const QDate sale = QDate(last.year, last.month, last.day).addMonths(6);
        c.saleDay = std::int16_t(sale.day());
        c.saleMonth = std::int16_t(sale.month());
        c.saleYear = std::int16_t(sale.year());
        c.salePrice = std::fabs(c.avgPrice) * 1.2f;
        calcYield(s);
        w->refreshCard();
    });
    // More than 18 lines, so the grid, which shows 18 rows at a time, needs its scroll bar.
    const auto longCard = findCard(s, [](const CurrentCard& c) { return c.zend > 18; });
    shoot(longCard, QStringLiteral("long"), [&](frmKarte* w) {
        // The print-out of the same card, as a PDF file beside the pictures.
        QPrinter printer(QPrinter::HighResolution);
        if (printToScreenshotPdf(printer, dir, QStringLiteral("card-print-") + lang))
            w->printTo(printer);
    });
    const auto commented = findCard(s, [](const CurrentCard& c) {
        for (int i = 1; i <= c.zend; ++i)
            if (!c.line[i].comment.isEmpty())
                return true;
        return false;
    });
    shoot(commented, QStringLiteral("comments"), [&](frmKarte* w) {
        if (!w->commentColumnShown())
            w->toggleCommentColumn();
    });
    // An input waiting over the grid: the picture is taken while it waits, then ESC ends it.
    shoot(open, QStringLiteral("input-done"), [&](frmKarte* w) {
        // The timer is set before addLine because addLine waits in a nested event loop for the
        // type list, and the timer fires inside that wait. It takes the picture while the list is
        // open, then sends ESC to the list, which cancels the line and lets addLine return. `w` is
        // captured by value so the lambda does not depend on the arrange callback's frame.
        QTimer::singleShot(200, w, [&, w] {
            saveWindowPicture(w, dir, QStringLiteral("card-input-") + lang);
            if (auto* list = w->findChild<InPlaceTypeList*>(QStringLiteral("combipsdc"))) {
                QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QCoreApplication::sendEvent(list, &esc);
            }
        });
        w->addLine();
    });
    // The picture that shoot takes after the input has ended adds nothing, so only the one taken
    // during the wait is kept.
    QDir(dir).remove(QStringLiteral("card-input-done-") + lang + QStringLiteral(".png"));

    // A card of the older format, in a portfolio of its own; the demo is opened again after it.
    const QString demo = s.portfolio.filePath;
    const QString older = olderFormatPortfolio(s, dir);
    if (!older.isEmpty()) {
        // While the older portfolio opens, a ScriptedDialogs answers any question in place of the
        // person. The earlier dialogs are put back right after, before the card window opens.
        ScriptedDialogs declineUpgrade;
        Dialogs* shown = std::exchange(s.dialogs, &declineUpgrade);
        s.portfolio.filePath = older;
        valdatei(s, OpenMode::Open);
        s.dialogs = shown;
        // The card sits at SegmentSize2, where olderFormatPortfolio wrote its segment.
        if (s.portfolio.isOpen())
            shoot(SegmentSize2, QStringLiteral("older-format"), {});
        QFile::remove(older);
        s.portfolio.filePath = demo;
        valdatei(s, OpenMode::Open);
    }

    // Both dialogs live on the stack, so they are destroyed when the function returns.
    frmNKa nka(s, main);
    nka.show();
    saveWindowPicture(&nka, dir, QStringLiteral("newcard-") + lang);
    nka.hide();

    frmSelPr selection(main);
    selection.show();
    saveWindowPicture(&selection, dir, QStringLiteral("selectprinter-") + lang);
}

} // namespace nuvex::gui
