#pragma once

#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;

namespace nuvex {
struct AppState;
}

namespace nuvex::gui {

// Help contents: the list of topics. Modeless, at most one at a time; closing it in any way
// remembers the selected topic as the last help topic.
class frmHC : public QWidget {
    Q_OBJECT
public:
    // Shows the contents window with the last help topic selected, creating it when needed.
    static frmHC* open(AppState& s, QWidget* near = nullptr);
    // The open contents window, or nullptr.
    static frmHC* instance();

    QListWidget* lstHC() const { return m_lstHC; }
    QPushButton* cmdO() const { return m_cmdO; }
    QPushButton* cmdC() const { return m_cmdC; }

    // Open: the selected topic goes to the help text window and this window closes.
    void openSelected();

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    explicit frmHC(AppState& s);
    void selectLastTopic();

    AppState* m_state;
    QLabel* m_lblC;
    QListWidget* m_lstHC;
    QPushButton* m_cmdO;
    QPushButton* m_cmdC;
};

} // namespace nuvex::gui
