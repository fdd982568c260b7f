#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace nuvex {
struct AppState;
}

namespace nuvex::gui {

class PriceTable;

// Today's prices typed into a list of the cards that hold shares, saved as the quotes file as the
// program writes it. Opened from the quotes window; Cancel, ESC and the close box leave the file as
// it was, after asking about prices not saved yet.
class PricesWindow : public QDialog {
    Q_OBJECT
public:
    // Reads the cards and the quotes file; nullptr (with the message shown) when that fails.
    static PricesWindow* open(AppState& s, QWidget* parent);

    PricesWindow(AppState& s, QWidget* parent);

    PriceTable* table() const { return m_table; }
    bool saved() const { return m_saved; }

    // Writes the file; false (the window stays, nothing typed is lost) when a cell is refused or
    // the write failed.
    bool save();

    void done(int result) override;

protected:
    void changeEvent(QEvent* e) override;

private:
    bool load();
    void buildWindow();
    void applyTexts();
    void showProblem();
    // Whether the window may close: nothing typed, or the person chose to save or to discard.
    bool mayClose();

    AppState& m_s;
    bool m_saved = false;
    QString m_unmatched;
    QLabel* m_hint = nullptr;
    PriceTable* m_table = nullptr;
    QLabel* m_problem = nullptr;
    QLabel* m_unmatchedLabel = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace nuvex::gui
