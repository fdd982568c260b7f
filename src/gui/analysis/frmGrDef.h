#pragma once

#include "core/analysis/AnalysisDefinition.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <cstdint>
#include <functional>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace nuvex {
struct AppState;
}

namespace nuvex::gui {

class frmGraph;

// The analysis definition: a predefined analysis from the list or a custom one made of the mask
// bits, and the period. Top-ten mode or time development mode, as bit 11 of the mask says when the
// window opens. OK opens the result window and runs the analysis there.
class frmGrDef : public QMainWindow {
    Q_OBJECT
public:
    static constexpr double ClientWidth = 8880;
    static constexpr double ClientHeight = 6240;

    // Shows the window over `caller` (hidden meanwhile). `onClosed` runs once the caller is shown
    // again, after Cancel here or after the result window has closed.
    static frmGrDef* open(AppState& s, QWidget* caller, std::function<void()> onClosed = {});

    frmGrDef(AppState& s, QWidget* caller);

    bool timeDevelopment() const { return m_timeDevelopment; }
    void setOnClosed(std::function<void()> f) { m_onClosed = std::move(f); }

    // cmdOK: the result window, with the analysis run once it is up; this window closes. A period that
    // cannot be analysed is refused with the reason and the window stays (nullptr).
    frmGraph* accept();
    // cmdAbb: back to the caller.
    void cancel();

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildWindow();
    void buildTypeFrame();
    void buildDefinitionFrame();
    void applyTexts();
    void choosePredefined();
    void chooseEntry();
    void chooseCustom();
    void setBit(int bit, bool on);
    void refresh();
    void showDates();
    // Takes the text of a date box; an invalid date beeps and the stored one is shown again.
    void takeFromDate();
    void takeUntilDate();
    // Enter, ESC and F1 in the list, the text boxes and on the buttons; true when handled.
    bool keyPressed(QObject* watched, int key);
    void leave();

    AppState& m_s;
    QPointer<QWidget> m_caller;
    std::function<void()> m_onClosed;
    bool m_timeDevelopment = false;
    bool m_loading = true;
    bool m_left = false;

    QWidget* m_client = nullptr;
    QGroupBox* m_fra1 = nullptr;
    QRadioButton* m_optpre = nullptr;
    QListWidget* m_lstpre = nullptr;
    QRadioButton* m_optcus = nullptr;
    QLineEdit* m_txtcus = nullptr;
    QGroupBox* m_fra2 = nullptr;
    std::array<QLabel*, 5> m_rowLabel = {};
    std::array<QCheckBox*, 10> m_ctr = {};
    QFrame* m_linie1 = nullptr;
    QFrame* m_linie2 = nullptr;
    QLabel* m_lblRk = nullptr;
    QRadioButton* m_opth = nullptr;
    QRadioButton* m_optl = nullptr;
    QLabel* m_lblEv1 = nullptr;
    QLineEdit* m_txtefd = nullptr;
    QLabel* m_lblEv2 = nullptr;
    QLineEdit* m_txtetd = nullptr;
    QPushButton* m_cmdOK = nullptr;
    QPushButton* m_cmdAbb = nullptr;
    QPushButton* m_cmdH = nullptr;
};

} // namespace nuvex::gui
