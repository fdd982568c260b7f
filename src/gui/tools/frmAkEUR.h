#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

namespace nuvex {
struct AppState;
enum class ConversionResult;
}

namespace nuvex::gui {

class ConversionBar;

// Multiplies every amount of a portfolio file by one factor. The caller closes the portfolio
// before and reopens it after, so the converted amounts are read fresh.
class frmAkEUR : public QDialog {
    Q_OBJECT
public:
    frmAkEUR(AppState& s, QWidget* parent);
    ~frmAkEUR() override;

    // Shows the window modally over parent until it is closed.
    static void run(AppState& s, QWidget* parent);

    // Start Conversion (cmd1).
    void startConversion();
    bool running() const { return m_running; }
    QString selectedFile() const { return m_selectedFile; }

public Q_SLOTS:
    // Cancel, Escape and the close box: during a run they stop it (the file stays as it was).
    void reject() override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    AppState& m_s;
    QString m_selectedFile;
    QLineEdit* m_txt1 = nullptr;
    QLineEdit* m_txt2 = nullptr;
    QPushButton* m_cmd1 = nullptr;
    ConversionBar* m_picbar = nullptr;
    bool m_running = false;
    bool m_stopAsked = false;
};

// The progress bar of the conversion: the percent, the layout prefix and the card title centred,
// the bar drawn over them from the left.
class ConversionBar : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // A fraction outside 0..1 leaves the bar as it was.
    void setProgress(double fraction, const QString& text);
    double fraction() const { return m_fraction; }
    // What the bar shows: "50%. TITLE".
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    double m_fraction = -1.0;
    QString m_text;
};

} // namespace nuvex::gui
