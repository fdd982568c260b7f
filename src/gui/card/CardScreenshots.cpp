#include "gui/card/CardScreenshots.h"

#include "core/AppState.h"
#include "core/card/CardMath.h"
#include "core/portfolio/CardFile.h"
#include "gui/card/InPlaceInputs.h"
#include "gui/card/frmKarte.h"
#include "gui/card/frmNKa.h"
#include "gui/print/frmSelPr.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QKeyEvent>
#include <QPrinter>
#include <QTableWidget>
#include <QTimer>

#include <cmath>
#include <functional>

namespace nuvex::gui {

namespace {
void save(QWidget* w, const QString& dir, const QString& name)
{
    QCoreApplication::processEvents();
    QDir().mkpath(dir);
    w->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

// The first card whose lines satisfy `want`, or 0.
std::int32_t findCard(AppState& s, const std::function<bool(const CurrentCard&)>& want)
{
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

void closeQuietly(frmKarte* w)
{
    w->setOnClosed({});
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->hide();
    w->deleteLater();
    QCoreApplication::processEvents();
}
} // namespace

void saveCardScreenshots(AppState& s, QWidget* main, const QString& dir, const QString& lang)
{
    const auto shoot = [&](std::int32_t start, const QString& name, const std::function<void(frmKarte*)>& arrange) {
        if (start <= 0)
            return;
        frmKarte* w = frmKarte::openStoredCard(s, start, main);
        if (arrange)
            arrange(w);
        save(w, dir, QStringLiteral("card-") + name + QLatin1Char('-') + lang);
        s.card.cardChanged = false;
        closeQuietly(w);
        main->show();
    };
    const auto carry = findCard(s, [](const CurrentCard& c) { return c.line[1].type == LineType::CarryOver; });
    shoot(carry, QStringLiteral("carryover"), {});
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
    const auto longCard = findCard(s, [](const CurrentCard& c) { return c.zend > 18; });
    shoot(longCard, QStringLiteral("long"), [&](frmKarte* w) {
        // The print-out of the same card, as a PDF file beside the pictures.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QDir(dir).filePath(QStringLiteral("card-print-") + lang + QStringLiteral(".pdf")));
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
        QTimer::singleShot(200, w, [&, w] {
            save(w, dir, QStringLiteral("card-input-") + lang);
            if (auto* list = w->findChild<InPlaceTypeList*>(QStringLiteral("combipsdc"))) {
                QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QCoreApplication::sendEvent(list, &esc);
            }
        });
        w->addLine();
    });
    QDir(dir).remove(QStringLiteral("card-input-done-") + lang + QStringLiteral(".png"));

    frmNKa nka(s, main);
    nka.show();
    save(&nka, dir, QStringLiteral("newcard-") + lang);
    nka.hide();

    frmSelPr selection(main);
    selection.show();
    save(&selection, dir, QStringLiteral("selectprinter-") + lang);
}

} // namespace nuvex::gui
