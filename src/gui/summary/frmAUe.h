#pragma once

#include "core/summary/Summary.h"

#include <QAbstractListModel>
#include <QMainWindow>
#include <QPointer>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListView;
class QPrinter;
class QPushButton;

namespace nuvex {
struct AppState;
}

namespace nuvex::gui {

class ClickableLabel;
class ProgressBox;

// The summary rows as a list view shows them: one text per row, nothing more, so that tens of
// thousands of rows cost one string each.
class SummaryModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;
    void setRows(QList<SummaryRow> rows);
    const QList<SummaryRow>& rows() const { return m_rows; }
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<SummaryRow> m_rows;
};

// The portfolio summary: one text row per card, sorted and filtered as the summary settings say,
// with one or two flexi columns, totals and an information panel. Opening a card hides it; it
// comes back, rebuilt, when the card window closes.
class frmAUe : public QMainWindow {
    Q_OBJECT
public:
    // Layout in twips: the right-hand column of buttons and the panel beside the list.
    static constexpr double DefaultWidth = 12600;
    static constexpr double DefaultHeight = 7500;
    static constexpr double RightColumn = 3414;
    static constexpr double PanelWidth = 2880;
    static constexpr double MinListWidth = 400;

    // Shows the summary over `caller` (hidden meanwhile) and builds the list. `onClosed` runs after
    // Close, when the caller is shown again. nullptr when building failed (the window is gone).
    static frmAUe* open(AppState& s, QWidget* caller, std::function<void()> onClosed = {});

    frmAUe(AppState& s, QWidget* caller);
    ~frmAUe() override;

    // pv1 into the list, header, info line, totals and drop-down lists. false when it failed (the
    // window then closes and the caller comes back).
    bool rebuild();
    const SummaryList& list() const { return m_list; }
    QListView* listView() const { return m_lstA; }
    QStringList rowTexts() const;
    int currentRow() const;

    void openSelectedCard();
    void createNewCard();
    void copyToClipboard();
    void printSummary();
    // The print-out on a printer already chosen.
    void printTo(QPrinter& printer);
    void toggleInfo();
    void toggleExpansion();
    void setOnClosed(std::function<void()> f) { m_onClosed = std::move(f); }

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildWindow();
    void buildPanel();
    void applyTexts();
    void applyFontSize();
    void layoutColumns();
    // The drop-downs' texts in the largest list font that fits next to their arrows.
    void fitFlexiTexts();
    void placeRightColumn();
    void showList();
    void refreshFileInfo();
    void filterClicked(int bit, bool on);
    void flexiChosen(int k, int index);
    void sortFieldEntered();
    void sortFieldLeft();
    void rememberRow();
    void restoreGeometry();
    void rememberGeometry();
    void leaveForCard(QWidget* card);
    void cardClosed();
    void closeSummary();
    double listTextLeft() const;
    double charWidth() const;

    AppState& m_s;
    QPointer<QWidget> m_caller;
    std::function<void()> m_onClosed;
    SummaryList m_list;
    bool m_relabelQueued = false;
    bool m_building = false;
    bool m_closeAfterBuild = false;
    bool m_closing = false;
    bool m_editingSort = false;

    QWidget* m_client = nullptr;
    QLabel* m_lblT5 = nullptr;
    QLabel* m_lblT2 = nullptr;
    QLabel* m_lblruler = nullptr;
    std::array<QComboBox*, 2> m_combiFl = {};
    QPushButton* m_cmdExpand = nullptr;
    QListView* m_lstA = nullptr;
    SummaryModel* m_model = nullptr;
    std::array<QLabel*, 2> m_lblFCt = {};
    QPushButton* m_cmdOC = nullptr;
    QPushButton* m_cmdNKa = nullptr;
    QPushButton* m_cmdDr = nullptr;
    QPushButton* m_cmdClc = nullptr;
    QPushButton* m_cmdAbb = nullptr;
    QPushButton* m_cmdH = nullptr;
    QPushButton* m_cmdDI = nullptr;
    ProgressBox* m_picbar = nullptr;

    QWidget* m_panel = nullptr; // the information panel's controls, on the frame
    QFrame* m_shpFI = nullptr;
    QLabel* m_lblFI = nullptr;
    QLabel* m_lblFIN = nullptr;
    QCheckBox* m_chkbxSIC = nullptr;
    QCheckBox* m_chkbxSCC = nullptr;
    ClickableLabel* m_lblchkbxSIC = nullptr;
    ClickableLabel* m_lblchkbxSCC = nullptr;
    QLabel* m_lblsortcol = nullptr;
    QLineEdit* m_txtsortcol = nullptr;
};

} // namespace nuvex::gui
