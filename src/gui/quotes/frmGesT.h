#pragma once

#include "core/quotes/QuotesRun.h"
#include "gui/app/RunWindow.h"

#include <QPointer>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace nuvex {
struct AppState;
}

namespace nuvex::gui {

class ClickableLabel;
class ProgressBox;

// The today's quotes window: create a template, complete the file, or import it from a source
// text file; afterwards the file is shown in the desktop's text editor.
class frmGesT : public RunWindow {
    Q_OBJECT
public:
    static constexpr double ClientWidth = 9600;
    static constexpr double ClientHeight = 7140;

    // Shows the window over `caller` (hidden meanwhile); `onClosed` runs once it is shown again.
    static frmGesT* open(AppState& s, QWidget* caller, std::function<void()> onClosed = {});

    // How the written file is shown: true when an editor was started. Replaceable in tests; an
    // empty function restores the user's editor (openInTextEditor).
    using FileOpener = std::function<bool(const QString& path)>;
    static void setFileOpener(FileOpener f);

    frmGesT(AppState& s, QWidget* caller);

    QuotesOption option() const;
    // The import settings as the fields hold them.
    ImportSettings settings() const;
    void setOnClosed(std::function<void()> f) { m_onClosed = std::move(f); }

    // cmdOK: pv5 with the chosen option, then the window closes and the file is shown.
    void runOption();
    // cmdAbb: stops a run (nothing is written) and closes the window.
    void cancel() override;
    // cmdPrices: the list of prices to type; after a save the window closes.
    void openPrices();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool running() const override { return m_running; }
    void retranslate() override;
    void buildWindow();
    void applyTexts();
    void updateEnabled();
    void setControlsEnabled(bool on);
    void showSettings(const ImportSettings& st);
    void leave() override;
    void showFile(const QString& path);
    QList<QWidget*> settingsOrder() const;

    AppState& m_s;
    QPointer<QWidget> m_caller;
    std::function<void()> m_onClosed;
    bool m_running = false;
    bool m_left = false;

    QLabel* m_lbl1 = nullptr;
    QLabel* m_lbl2 = nullptr;
    QRadioButton* m_opt1 = nullptr;
    QRadioButton* m_opt2 = nullptr;
    QRadioButton* m_opt3 = nullptr;
    QLabel* m_lblopt1 = nullptr;
    QLabel* m_lblopt2 = nullptr;
    QLabel* m_lblopt3 = nullptr;
    QLineEdit* m_txtopt3ds = nullptr;
    QLineEdit* m_txtopt3itn = nullptr;
    QLineEdit* m_txtopt3nol = nullptr;
    QLabel* m_lblopt3ds = nullptr;
    QLabel* m_lblopt3itn = nullptr;
    QLabel* m_lblopt3nol = nullptr;
    QLabel* m_lblopt3match = nullptr;
    QRadioButton* m_opt3exact = nullptr;
    QRadioButton* m_opt3best = nullptr;
    ClickableLabel* m_lblopt3exact = nullptr;
    ClickableLabel* m_lblopt3best = nullptr;
    QLineEdit* m_txtopt3exfrom = nullptr;
    QLineEdit* m_txtopt3exto = nullptr;
    QLineEdit* m_txtopt3clc = nullptr;
    QCheckBox* m_chkboxopt3debug = nullptr;
    ProgressBox* m_picbar = nullptr;
    QPushButton* m_cmdOK = nullptr;
    QPushButton* m_cmdPrices = nullptr;
    QPushButton* m_cmdAbb = nullptr;
    QPushButton* m_cmdH = nullptr;
};

} // namespace nuvex::gui
