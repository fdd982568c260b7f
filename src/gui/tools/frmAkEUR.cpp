/*
 * Shows the dialog that converts a portfolio file's amounts by one factor and runs that conversion
 * with a progress bar inside the window. startConversion locks the inputs, wraps the current
 * dialogs in a BarDialogs and installs it through a DialogsSwap while convertAmounts runs, so each
 * progress step paints the bar before it is passed on. Afterwards it restores the dialogs, the
 * card start and the inputs, and the result decides whether the window closes. reject and
 * closeEvent share m_running and m_stopAsked with the run: while it runs they only flag a stop and
 * never close the window.
 */
#include "gui/tools/frmAkEUR.h"

#include "core/AppState.h"
#include "core/text/Texts.h"
#include "core/tools/Conversion.h"
#include "gui/app/Pictures.h"
#include "gui/ui/Twips.h"
#include "gui/ui/WindowHelpers.h"
#include "render/ProgressBar.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

namespace nuvex::gui {

namespace {

// Passes everything on to the dialogs in use and paints each progress step into the window's bar
// first, whichever dialogs those are (message boxes, or a script in the tests).
class BarDialogs : public Dialogs {
public:
    // bar may be null; progress then only forwards.
    BarDialogs(Dialogs& inner, ConversionBar* bar)
        : m_inner(inner)
        , m_bar(bar)
    {
    }
    void message(const QString& text, Icon icon, const QString& caption) override
    {
        m_inner.message(text, icon, caption);
    }
    Answer ask(const QString& text, Buttons buttons, Icon icon, Answer preselected) override
    {
        return m_inner.ask(text, buttons, icon, preselected);
    }
    void beep() override { m_inner.beep(); }
    void setBusy(bool busy) override { m_inner.setBusy(busy); }
    // The bar is painted before the inner dialogs see the step, so it is already current when they
    // handle it (QtDialogs, for one, processes pending events there).
    void progress(double fraction, const QString& text) override
    {
        if (m_bar)
            m_bar->setProgress(fraction, text);
        m_inner.progress(fraction, text);
    }
    QString chooseFile(FileChoice mode, const QString& title, const QString& filter, const QString& start) override
    {
        return m_inner.chooseFile(mode, title, filter, start);
    }
    void endProgram() override { m_inner.endProgram(); }

private:
    Dialogs& m_inner;
    // A QPointer turns null if the bar widget is destroyed during the run, so progress then skips
    // painting instead of touching a deleted widget.
    QPointer<ConversionBar> m_bar;
};

// The dialogs in use for the lifetime of a scope, given back on every way out.
class DialogsSwap {
public:
    // d must outlive this object; the previous pointer is kept and written back by the destructor,
    // also when the scope is left by an exception.
    DialogsSwap(AppState& s, Dialogs* d)
        : m_s(s)
        , m_kept(s.dialogs)
    {
        m_s.dialogs = d;
    }
    ~DialogsSwap() { m_s.dialogs = m_kept; }
    DialogsSwap(const DialogsSwap&) = delete;
    DialogsSwap& operator=(const DialogsSwap&) = delete;

private:
    AppState& m_s;
    Dialogs* m_kept;
};

} // namespace

// The negated range test also rejects NaN, since every comparison with NaN is false: 1.5 or NaN
// leave the bar as it was, 0.25 is kept. repaint rather than update draws at once, while the run
// holds the event loop.
void ConversionBar::setProgress(double fraction, const QString& text)
{
    if (!(fraction >= 0.0 && fraction <= 1.0))
        return;
    m_fraction = fraction;
    m_text = text;
    repaint();
}

// m_fraction starts at -1 and setProgress accepts nothing negative, so the text is empty only
// until the first accepted step; render::progressText supplies the percent part.
QString ConversionBar::shownText() const
{
    return m_fraction < 0 ? QString() : render::progressText(m_fraction) + m_text;
}

// The background is always filled; before the first step nothing else is drawn. The text is drawn
// first and the filled part is composited over it in style.mode. The width truncates: 0.3 on a
// 200-pixel bar fills 60 pixels, 0.004 fills none.
void ConversionBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const render::ProgressStyle style;
    p.fillRect(rect(), style.background);
    if (m_fraction < 0)
        return;
    p.setPen(style.text);
    p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, shownText());
    const int barWidth = int(m_fraction * width());
    if (barWidth > 0) {
        p.setCompositionMode(style.mode);
        p.fillRect(QRect(0, 0, barWidth, height()), style.fill);
    }
}

// The file field starts with the open portfolio's path; all geometry is given in twips and turned
// into pixels by twipsRect.
frmAkEUR::frmAkEUR(AppState& s, QWidget* parent)
    : QDialog(parent)
    , m_s(s)
    , m_selectedFile(s.portfolio.filePath)
{
    setObjectName(QStringLiteral("frmAkEUR"));
    setWindowTitle(conversionWindowTitle());
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFont(shellFont());
    setFixedSize(twipsRect(this, 0, 0, 7680, 4680).size());

    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("Anzeige1"));
    // Created first so that the later siblings are stacked above it; it covers the whole fixed
    // client area.
    image->setGeometry(rect());
    image->setPixmap(panelBackground(size()));
    showBackground(image);

    auto* lbl0 = new QLabel(conversionExplanation(), this);
    lbl0->setObjectName(QStringLiteral("lbl0"));
    lbl0->setWordWrap(true);
    lbl0->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbl0->setGeometry(twipsRect(this, 240, 120, 7200, 2040));

    auto* lbl1 = new QLabel(tx("Selected Portfolio File:"), this);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    lbl1->setGeometry(twipsRect(this, 240, 2280, 7200, 255));
    m_txt1 = new QLineEdit(m_selectedFile, this);
    m_txt1->setObjectName(QStringLiteral("txt1"));
    m_txt1->setGeometry(twipsRect(this, 240, 2550, 7200, 315));
    // textChanged also fires on programmatic setText, so m_selectedFile always matches the field.
    connect(m_txt1, &QLineEdit::textChanged, this, [this](const QString& t) { m_selectedFile = t; });

    auto* lbl2 = new QLabel(conversionFactorLabel(s.formats), this);
    lbl2->setObjectName(QStringLiteral("lbl2"));
    lbl2->setGeometry(twipsRect(this, 240, 3060, 4920, 255));
    m_txt2 = new QLineEdit(this);
    m_txt2->setObjectName(QStringLiteral("txt2"));
    m_txt2->setGeometry(twipsRect(this, 5160, 3030, 1560, 315));
    setFieldColour(m_txt2, Yellow);

    m_cmd1 = new QPushButton(tx("(2)  Start Conversion"), this);
    m_cmd1->setObjectName(QStringLiteral("cmd1"));
    m_cmd1->setGeometry(twipsRect(this, 240, 3540, 3000, 375));
    // As the default button it is pressed by Enter in either field.
    m_cmd1->setDefault(true);
    auto* cancel = new QPushButton(tx("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdAbb"));
    cancel->setGeometry(twipsRect(this, 5160, 3540, 1560, 375));
    connect(m_cmd1, &QPushButton::clicked, this, &frmAkEUR::startConversion);
    // This connects the reject override, so Cancel during a run flags a stop instead of closing.
    connect(cancel, &QPushButton::clicked, this, &frmAkEUR::reject);

    m_picbar = new ConversionBar(this);
    m_picbar->setObjectName(QStringLiteral("picbar"));
    m_picbar->setGeometry(twipsRect(this, 240, 4080, 7200, 300));
    m_picbar->hide();

    placeWindow(this);
    m_txt2->setFocus();
}

frmAkEUR::~frmAkEUR() = default;

void frmAkEUR::run(AppState& s, QWidget* parent)
{
    frmAkEUR w(s, parent);
    w.exec();
}

// Events are processed during the run, so a second start must be refused while one is in progress.
void frmAkEUR::startConversion()
{
    if (m_running)
        return;
    // When the factor parses, its text is rewritten in the canonical format before the run reads
    // it again; an unparsable text is left for convertAmounts to report.
    if (const auto factor = parseConversionFactor(m_s.formats, m_txt2->text()))
        m_txt2->setText(conversionFactorText(m_s.formats, *factor));

    m_running = true;
    m_stopAsked = false;
    // reject sets cardStart to -1 as its stop flag, so the caller's value is kept here and put
    // back after the run.
    const std::int32_t keptStart = m_s.card.cardStart;
    // The inputs are locked so edits arriving through processed events cannot change the file or
    // factor mid-run.
    for (QWidget* w : {static_cast<QWidget*>(m_txt1), static_cast<QWidget*>(m_txt2), static_cast<QWidget*>(m_cmd1)})
        w->setEnabled(false);
    ConversionResult result;
    {
        // The swap is declared after bar, so it is destroyed first and restores the previous
        // dialogs before bar goes away; both end before the result is handled.
        BarDialogs bar(*m_s.dialogs, m_picbar);
        DialogsSwap swap(m_s, &bar);
        // The bar is shown only for a parsable factor, so a BadFactor result never shows it.
        if (parseConversionFactor(m_s.formats, m_txt2->text()))
            m_picbar->show();
        result = convertAmounts(m_s, m_selectedFile, m_txt2->text());
    }
    m_running = false;
    m_s.card.cardStart = keptStart;
    for (QWidget* w : {static_cast<QWidget*>(m_txt1), static_cast<QWidget*>(m_txt2), static_cast<QWidget*>(m_cmd1)})
        w->setEnabled(true);

    switch (result) {
    case ConversionResult::Converted: accept(); return;
    // The base reject is called directly; m_running is already false here.
    case ConversionResult::Cancelled: QDialog::reject(); return;
    case ConversionResult::BadFactor:
        m_txt2->setFocus();
        m_txt2->selectAll();
        return;
    case ConversionResult::NotConverted:
    case ConversionResult::Failed:
        // Nothing was changed: the person may correct the file name and try again.
        m_picbar->hide();
        if (m_stopAsked)
            QDialog::reject();
        else
            m_txt1->setFocus();
        return;
    }
}

// Outside a run Cancel, Escape and the close box close the window as usual.
void frmAkEUR::reject()
{
    if (!m_running) {
        QDialog::reject();
        return;
    }
    // The run checks this after every segment and then leaves the file as it was.
    m_stopAsked = true;
    // This value is replaced by keptStart once the run returns.
    m_s.card.cardStart = -1;
}

void frmAkEUR::closeEvent(QCloseEvent* e)
{
    if (m_running) {
        // The window stays open during a run; the close request becomes a stop request.
        e->ignore();
        reject();
        return;
    }
    QDialog::closeEvent(e);
}

} // namespace nuvex::gui
