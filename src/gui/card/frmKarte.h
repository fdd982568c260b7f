#pragma once

#include "core/portfolio/CurrentCard.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPrinter;
class QTableWidget;

namespace nuvex {
struct AppState;
}

namespace nuvex::gui {

class ClickableLabel;
class InPlaceLineEdit;
class InPlaceTypeList;

// The card editor: the current card's lines in a grid, the totals below, and every edit made in
// place over the cell or label it changes. One exists at a time; while it is open the window that
// opened it is hidden, and it comes back when the card is closed or deleted.
class frmKarte : public QMainWindow {
    Q_OBJECT
public:
    // Grid geometry and the totals block, in twips of the window's client area.
    static constexpr double ClientWidth = 9480;
    static constexpr double ClientHeight = 7020;
    static constexpr double GridLeft = 120;
    static constexpr double GridTop = 780;
    static constexpr double GridWidth = 9240;
    static constexpr double RowHeight = 240;
    static constexpr double InputWidth = 1695;

    // The card in memory is shown; `caller` is hidden now and shown again when the card closes.
    frmKarte(AppState& s, QWidget* caller);
    ~frmKarte() override;

    // Opens the stored card whose first head is `cardStart`, over its whole date range.
    // Null when no card (of that title, when given) starts there any more.
    static frmKarte* openStoredCard(AppState& s, std::int32_t cardStart, QWidget* caller,
        const std::optional<QString>& expectedTitle = std::nullopt);
    // Shows the card in memory as it is (its totals computed) and hides the caller.
    static frmKarte* openCardInMemory(AppState& s, QWidget* caller);
    // Asks for a title (frmNKa); a new, empty card with it, or nullptr when cancelled.
    static frmKarte* openNewCard(AppState& s, QWidget* caller);

    // Redraws menus, grid and totals from the card in memory.
    void refreshCard();

    // The operations of the menus, the grid and the keyboard.
    void addLine();
    void editLine(int i);
    void deleteLine(int i);
    void combine(const QString& caption);
    void editTitle();
    void toggleCommentColumn();
    void calculateYield();
    void printCard();
    // The print-out on a printer already chosen (a PDF file, say).
    void printTo(QPrinter& printer);
    // false when the card stays open (the save query was cancelled or the save failed).
    bool closeCard();
    void deleteCard();
    void copyKeyData();
    void pasteToNewCard();

    // True while an operation waits for input: no second one may start.
    bool isBusy() const { return m_busy; }
    bool commentColumnShown() const { return m_commentShown; }
    QTableWidget* grid() const { return m_grd1; }
    // Runs when the card window has closed (after the caller is shown again).
    void setOnClosed(std::function<void()> f) { m_onClosed = std::move(f); }

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildWindow();
    void buildMenus();
    void buildTotals();
    void buildLineMenus();
    void setCommandMenusEnabled(bool on);
    void layoutGrid(int n);
    int rowTop(int r);
    void highlightRow(int i);
    void highlightOff();
    void autoCommentColumn();
    void setCommentColumn(bool shown);
    void fillRow(int i);
    void showTotals();
    void placeInput(QWidget* input, int column, int y, double widthTwips = InputWidth);
    void gridPressed(QMouseEvent* e);
    bool inputOpen() const;
    void finishClose();
    // Shows the caller again and marks the window as closing.
    void leave();
    // Asks about a changed card and saves it; false when the card must stay open.
    bool readyToClose();
    // After a save that could not write: offers to save the card in a copy of the portfolio under
    // another name. True when it was saved there.
    bool saveInCopy();
    void resetCardState();

    // editLine's steps; each returns false when the line edit was cancelled.
    bool askType(int i, int y);
    bool askQuantity(int i, int y, bool wasCarryOver);
    bool askDate(int i, int y, bool wasCarryOver);
    bool askAmount(int i, int y);
    // A number the card cannot hold is told; the input asks again.
    void tellRefusal(const QString& why);
    bool askComment(int i, int y);
    bool askSaleDate();
    bool askSalePrice();

    // Marks an operation running: command menus off; restored when the guard ends.
    class Busy;

    AppState& m_s;
    QPointer<QWidget> m_caller;
    std::function<void()> m_onClosed;
    bool m_busy = false;
    bool m_closing = false;
    bool m_commentShown = false;

    QWidget* m_client = nullptr;
    QLabel* m_anzeige1 = nullptr;
    QLabel* m_lblT = nullptr;
    QLabel* m_lblT0 = nullptr;
    QLabel* m_lblruler = nullptr;
    ClickableLabel* m_img1 = nullptr;
    ClickableLabel* m_img2 = nullptr;
    QFrame* m_shp1 = nullptr;
    QFrame* m_linie1 = nullptr;
    QFrame* m_linie2 = nullptr;
    QTableWidget* m_grd1 = nullptr;
    InPlaceLineEdit* m_txtIn = nullptr;
    InPlaceLineEdit* m_txtT = nullptr;
    InPlaceTypeList* m_combipsdc = nullptr;
    std::array<QLabel*, 5> m_lblCaption = {}; // lbl7 .. lbl11
    std::array<QLabel*, 19> m_lblS = {};
    QLabel* m_lblsz = nullptr;

    QMenu* m_mnuKb = nullptr;
    QAction* m_mnuKs = nullptr;
    QAction* m_mnuZa = nullptr;
    QMenu* m_mnuZkh = nullptr;
    QMenu* m_mnuZlh = nullptr;
    QMenu* m_mnuZvh = nullptr;
    QAction* m_mnuKt = nullptr;
    QAction* m_mnuscmmt = nullptr;
    QAction* m_mnuRb = nullptr;
    QAction* m_mnuKd = nullptr;
    QMenu* m_mnuKlh = nullptr;
    QMenu* m_mnuCl = nullptr;
    QAction* m_mnuClc = nullptr;
    QAction* m_mnuClp = nullptr;
    QMenu* m_mnuHh = nullptr;
    int m_combineCount = 0;
};

} // namespace nuvex::gui
