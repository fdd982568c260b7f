/*
 * Builds a portfolio for the quotes tests by creating the file with `valdatei` and saving each
 * planned card through `speichern`, as the program would. The quotes file path sits beside it
 * under the same base name.
 */
#pragma once
// A portfolio of a few cards built through the program's own save, with its quotes file's path.
#include "core/portfolio/CardMath.h"
#include "core/portfolio/FileOps.h"
#include "support/CoreFixture.h"

#include <QFile>

#include <vector>

#include <gtest/gtest.h>

namespace nuvex::test {

struct CardPlan {
    const char* title; // UTF-8
    float bought;
    // Zero means the card has no sale line.
    float sold = 0;
};

class QuotesDepot : public CoreFixture {
protected:
    explicit QuotesDepot(const QLocale& locale = usLocale())
        : CoreFixture(locale)
    {
    }

    QString pf = path(QStringLiteral("depot.nvx"));
    QString qf = path(QStringLiteral("depot.txt"));

    // Each card: a purchase in 2020 and, when sold is given, a sale in 2021.
    void makePortfolio(const std::vector<CardPlan>& cards)
    {
        state.portfolio.filePath = pf;
        // Creating the file also opens it, which `addCard` needs before it saves.
        valdatei(state, OpenMode::Create);
        ASSERT_TRUE(state.portfolio.isOpen());
        for (const CardPlan& c : cards)
            addCard(c);
        // Dialogs from creating and saving are dropped, so the tests see only their own.
        dialogs.clear();
    }
    void addCard(const CardPlan& c)
    {
        clearCard(state.card);
        // The title is padded to the 26 characters of the title field.
        state.card.cardTitle = QString::fromUtf8(c.title).leftJustified(26);
        // Zero start and no continuation segments make each save write a new card.
        state.card.cardStart = 0;
        state.card.contSegments = 0;
        // Bought shares cost 10 each, booked as a negative amount, and sold shares bring 12 each.
        addLine(LineType::Purchase, c.bought, 1, 2, 2020, -10 * c.bought);
        if (c.sold != 0)
            addLine(LineType::Sale, c.sold, 1, 3, 2021, 12 * c.sold);
        // The totals are computed before the save, since the save writes them into the head.
        computeTotals(state);
        ASSERT_TRUE(speichern(state));
    }

    static QByteArray bytesOf(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void writeFile(const QString& file, const QByteArray& bytes)
    {
        QFile f(file);
        // Truncation removes any longer earlier content, so the file holds exactly these bytes.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
};

} // namespace nuvex::test
