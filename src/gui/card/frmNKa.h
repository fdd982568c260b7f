#pragma once

#include <QDialog>

class QLineEdit;

namespace nuvex {
struct AppState;
}

namespace nuvex::gui {

// Asks for the title of a new card: up to 26 characters under a ruler.
class frmNKa : public QDialog {
    Q_OBJECT
public:
    frmNKa(AppState& s, QWidget* parent);

    // Shows the dialog modally; the title as typed (not padded), or empty when cancelled.
    static QString askTitle(AppState& s, QWidget* parent);

private:
    AppState& m_s;
    QLineEdit* m_txtNKa = nullptr;
};

} // namespace nuvex::gui
