#pragma once

#include <QLineEdit>

namespace nuvex {
struct AppState;
}

namespace nuvex::gui {

// The "Analysis until" date (txtetd): yellow while typed into; leaving it takes a valid date as
// the analyses' until date, or beeps and shows the old one again. Blue when it is today, red
// otherwise.
class UntilDateField : public QLineEdit {
    Q_OBJECT
public:
    UntilDateField(AppState& s, QWidget* parent);

    // Shows the stored until date in its colour.
    void showDate();
    // Takes the typed text as the until date (or beeps), then shows the stored date.
    void take();
    // Where Enter and ESC (which first restores the stored date) move the focus.
    void setConfirmTarget(QWidget* w) { m_next = w; }

Q_SIGNALS:
    void upPressed();
    void downPressed();

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    AppState& m_s;
    QWidget* m_next = nullptr;
};

} // namespace nuvex::gui
