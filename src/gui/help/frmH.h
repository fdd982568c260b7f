#pragma once

#include <QWidget>

class QPlainTextEdit;
class QPushButton;

namespace nuvex {
struct AppState;
}

namespace nuvex::gui {

// Help text: one topic as read-only text that can be selected and copied. Modeless, at most one
// at a time.
class frmH : public QWidget {
    Q_OBJECT
public:
    // Shows the help text window with the given body, creating the window when needed.
    static frmH* showText(AppState& s, const QString& body, QWidget* near = nullptr);
    // The open help text window, or nullptr.
    static frmH* instance();

    QPlainTextEdit* txtH() const { return m_txtH; }
    QPushButton* cmdHT() const { return m_cmdHT; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    explicit frmH(AppState& s);
    void helpTopics();

    AppState* m_state;
    QPlainTextEdit* m_txtH;
    QPushButton* m_cmdHT;
};

} // namespace nuvex::gui
