#pragma once

#include <QDialog>
#include <QPointer>

class QPushButton;

namespace nuvex {
struct AppState;
}

namespace nuvex::gui {

// The save query of the card editor. Shown without modality; every way of closing it leaves an
// answer in dialogResult: " 6" yes, " " no, " 2" cancel (also the close box, Alt+F4 and ESC).
// Closing enables the editor window again.
class frmSpAb : public QDialog {
    Q_OBJECT
public:
    frmSpAb(AppState& s, QWidget* editor);

    void reject() override;

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void answer(const QString& result);

    AppState& m_s;
    QPointer<QWidget> m_editor;
    bool m_answered = false;
};

// Asks whether the changed card is saved: empties dialogResult, disables the editor, shows the
// query and lets events run until it is answered. Returns the answer (also left in dialogResult).
QString askSaveCard(AppState& s, QWidget* editor);

} // namespace nuvex::gui
