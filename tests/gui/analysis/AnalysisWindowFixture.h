#pragma once

#include "../print/PdfReader.h"
#include "core/portfolio/FileBuilder.h"
#include "core/portfolio/FileOps.h"
#include "gui/analysis/LiveDisplay.h"
#include "gui/print/PrintFrm.h"
#include "gui/print/frmSelPr.h"
#include "gui/ui/WindowHelpers.h"
#include "support/CoreFixture.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <ostream>

namespace nuvex::test {

// A portfolio written byte by byte and opened as the program opens it, its quotes file, and a
// caller window the analysis windows hide and bring back. Printing goes to PDF files only.
class AnalysisWindowFixture : public CoreFixture {
protected:
    explicit AnalysisWindowFixture(const QLocale& locale = usLocale())
        : CoreFixture(locale)
    {
        state.formats.setCurrencySymbol(QStringLiteral("$"));
        caller.setObjectName(QStringLiteral("caller"));
        caller.show();
        gui::setInstalledPrinters([] { return gui::InstalledPrinters {}; });
        gui::resetPrintTarget();
        gui::setPrinterFontList([] {
            return QStringList {QStringLiteral("Arial"), QStringLiteral("Courier New")};
        });
        // Every card takes 40 ms: each one is shown and lets pending events run.
        gui::LiveDisplay::setDefaultClock([t = std::int64_t(0)]() mutable { return t += 40; });
    }
    ~AnalysisWindowFixture() override
    {
        // Windows a failed test left open.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            const QString n = w->objectName();
            if (n == QLatin1String("frmAkSt") || n == QLatin1String("frmGrDef")
                || n == QLatin1String("frmGraph"))
                delete w;
        }
        gui::setInstalledPrinters({});
        gui::resetPrintTarget();
        gui::setPrinterFontList({});
        gui::LiveDisplay::setDefaultClock({});
    }

    // Alpha, Beta and Half hold shares on 13 Dec 2026 (the until date); Closed and Sold are sold
    // out; Late lies after the until date.
    static FileBuilder sample()
    {
        return FileBuilder::format3()
            .card({"Alpha"},
                {carryOver(100), purchase(10, 1, 1, 2020, -1000), divFee(10, 1, 6, 2021, 45.5f),
                    divFee(10, 2, 6, 2021, -5.25f), sale(4, 1, 3, 2022, 480)})
            .card({"Beta"}, {purchase(5, 1, 2, 2020, -500.5f), divFee(5, 1, 7, 2026, 20)})
            .card({"Closed"},
                {purchase(3, 1, 1, 2019, -300), sale(3, 1, 1, 2020, 360), divFee(3, 1, 6, 2020, 9)})
            .card({"Sold"}, {purchase(2, 1, 3, 2026, -200), sale(2, 1, 9, 2026, 150)})
            .card({"Late"}, {purchase(2, 1, 1, 2027, -200)})
            .card({"Half"}, {purchase(4, 1, 1, 2020, -400), sale(4, 1, 1, 2027, 500)});
    }

    void openFile(const FileBuilder& b)
    {
        b.writeTo(pf);
        state.portfolio.filePath = pf;
        valdatei(state, OpenMode::Open);
        ASSERT_TRUE(state.portfolio.isOpen());
        dialogs.clear();
    }

    void writeQuotes(const QByteArray& lines)
    {
        QFile f(dir.filePath(QStringLiteral("p.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(lines);
    }
    static QByteArray quoteLine(const char* title, const char* price, const char* factor = "")
    {
        return QByteArray(title).leftJustified(26, ' ') + QByteArray(price).rightJustified(11, ' ')
            + QByteArray(factor).rightJustified(11, ' ') + "\r\n";
    }
    void openSampleWithQuotes()
    {
        openFile(sample());
        writeQuotes(quoteLine("Alpha", "120") + quoteLine("Beta", "50", "2") + quoteLine("Half", "0"));
    }

    template <typename T = QWidget> static T* child(const QWidget* w, const char* name)
    {
        auto* c = w->findChild<T*>(QLatin1String(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    static QString text(const QWidget* w, const char* name)
    {
        const QLabel* l = child<QLabel>(w, name);
        return l ? l->text() : QString();
    }
    static void click(const QWidget* w, const char* name)
    {
        QTest::mouseClick(child<QWidget>(w, name), Qt::LeftButton);
    }
    // Posted deletions done: a closed window is gone.
    static void settle()
    {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    // The visible top-level window of this class, if any.
    template <typename T> static T* shown()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = qobject_cast<T*>(w); t && t->isVisible())
                return t;
        return nullptr;
    }

    // Prints through the printer selection ("PDF file", the only entry) into `file`.
    void printToPdf(QWidget* window, const QString& file)
    {
        dialogs.files.push_back(file);
        QTimer::singleShot(0, [] {
            QWidget* dlg = QApplication::activeModalWidget();
            ASSERT_NE(dlg, nullptr);
            QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
        });
        click(window, "cmdDr");
    }

    QString pf = path(QStringLiteral("p.nvx"));
    QWidget caller;
    int closedCalls = 0;
};

} // namespace nuvex::test

// Readable failures for texts.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
