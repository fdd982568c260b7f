#pragma once

#include <QMainWindow>

#include <array>
#include <functional>

class QAction;
class QActionGroup;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace nuvex {
struct AppState;
enum class SegmentLookup;
}

namespace nuvex::gui {

class AnnotationEditor;
class ClickableLabel;
class UntilDateField;

// The main window: the file panel with the annotation, the six command buttons, the
// "Analysis until" date and the menus. The hub every function window returns to.
class frmPrgV : public QMainWindow {
    Q_OBJECT
public:
    // The six command buttons, in the order of the two boxes.
    enum Function { Summary, NewCard, Quotes, Statistics, TopTen, TimeDevelopment };
    static constexpr int FunctionCount = 6;
    // Shows a function window and hides the main window. When that window closes it shows the
    // main window again, which then reopens the file and refreshes its panel (activate()).
    using Opener = std::function<void(frmPrgV&)>;

    explicit frmPrgV(AppState& s, QWidget* parent = nullptr);

    AppState& state() { return m_s; }

    // The load steps: captions, texts and the file panel. On the first load filePath is opened as
    // soon as the window is up, so that messages about it appear over the main window.
    void load();
    // The activation steps: the date colour; reopens the file and refreshes the panel.
    void activate();
    // Menu "Program Display Language": re-applies every text without reopening the file.
    void switchLanguage(int language);

    void newPortfolio();
    void openPortfolio();
    void closeCurrentPortfolio();
    void exitProgram();
    void showInfo();
    void showHelpTopics();

    // Brings the panel into the no-file or file-open state, as filePath says (no reopening).
    void applyFileState();
    void showNoFileState();
    void showFileOpenState();

    // The card (segment number) the card editor shows once the start-up portfolio is open.
    void setStartCard(int segment) { m_startCard = segment; }
    // Gives a command button the focus (after its window closed).
    void focusFunction(Function f);
    // "Analysis until" shows the shared analysis-until date (blue for today, red otherwise).
    void showUntilDate();

    // Replaces the window a command button opens (empty: not available, the button stays disabled).
    void setFunctionWindow(Function f, Opener open);
    void setConversionTool(Opener open);

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void buildPanel();
    void buildMenus();
    void applyTexts();
    void applyFunctionAvailability(bool fileOpen);
    void runFunction(Function f);
    // Stores the annotation; the reason when it cannot be stored (errors are shown here).
    QString saveAnnotation(const QString& text, const QString& shownBefore);
    void openStartPortfolio();
    void openCardInSegment(int segment);
    // Why --card found no card there, and where a window user finds the segment numbers.
    QString noCardInSegment(SegmentLookup found, int segment) const;
    // Runs step; an error is shown in the error format. Returns false after an error.
    bool guarded(const std::function<void()>& step, const QString& errorPrefix = {});

    AppState& m_s;
    bool m_loaded = false;
    bool m_fileOpenShown = false;
    // The portfolio named at start is opened once the window is up, so its messages appear over it.
    bool m_openWhenShown = false;
    int m_startCard = -1;
    // The name the file dialogs show next: emptied by New, kept by Open, set by every choice.
    QString m_dialogFileName;

    QWidget* m_client = nullptr;
    QLabel* m_anzeige[3] = {};
    QLabel* m_lblPrgv = nullptr;
    ClickableLabel* m_lbl0 = nullptr;
    ClickableLabel* m_lbl1 = nullptr;
    ClickableLabel* m_lbl2 = nullptr;
    ClickableLabel* m_lbl2a = nullptr;
    ClickableLabel* m_lbl2b = nullptr;
    QLabel* m_lblfc = nullptr;
    AnnotationEditor* m_annotation = nullptr;
    QLabel* m_lblPfV = nullptr;
    QLabel* m_lblPfS = nullptr;
    std::array<QPushButton*, FunctionCount> m_cmd = {};
    std::array<QLabel*, FunctionCount> m_iconOff = {};
    std::array<QLabel*, FunctionCount> m_iconOn = {};
    std::array<Opener, FunctionCount> m_open;
    Opener m_convert;
    QLabel* m_lbletd = nullptr;
    UntilDateField* m_txtetd = nullptr;

    QMenu* m_mnuDt = nullptr;
    QAction* m_mnuDN = nullptr;
    QAction* m_mnuDO = nullptr;
    QAction* m_mnuDS = nullptr;
    QMenu* m_mnuEx = nullptr;
    QAction* m_mnuAkEUR = nullptr;
    QAction* m_mnuBe = nullptr;
    QMenu* m_mnuOp = nullptr;
    QMenu* m_mnuDL = nullptr;
    std::array<QAction*, 2> m_mnuDLn = {};
    QMenu* m_mnuHh = nullptr;
    QAction* m_mnuH1 = nullptr;
    QAction* m_mnuIn = nullptr;
};

} // namespace nuvex::gui
