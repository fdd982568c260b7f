#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace nuvex::gui {

// The title and info window: product, version and pictures. At start-up it is shown without its
// OK button; from the Help menu with it.
class frmTitel : public QDialog {
    Q_OBJECT
public:
    explicit frmTitel(bool withOkButton, QWidget* parent = nullptr);

private:
    QLabel* m_anzeige1;
    QLabel* m_anzeige2;
    QPushButton* m_cmdStart;
};

} // namespace nuvex::gui
