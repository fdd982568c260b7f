/*
 * Implements the quotes file window. It offers three options (create a template, complete the
 * existing file, import from a source text), import settings that only the import option enables,
 * and buttons for running, the prices list, cancel and help. open shows the window and hides the
 * caller. runOption disables the controls and passes the option and the typed settings to pv5 with
 * the progress box attached; it then always leaves and closes, showing the result and the file on
 * success. openPrices opens PricesWindow over it and also closes when prices were saved. leave
 * hands control back to the caller once, through returnToCaller with the onClosed callback. The
 * event filter colours and selects fields on focus and moves between settings with the arrow keys.
 */
#include "gui/quotes/frmGesT.h"

#include "core/AppState.h"
#include "core/quotes/QuotesFile.h"
#include "core/text/Texts.h"
#include "gui/quotes/PricesWindow.h"
#include "gui/ui/ClickableLabel.h"
#include "gui/ui/ProgressBox.h"
#include "gui/ui/QtDialogs.h"
#include "gui/ui/TextEditor.h"
#include "gui/ui/Twips.h"
#include "gui/ui/WindowHelpers.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

namespace nuvex::gui {

namespace {

frmGesT::FileOpener& fileOpener()
{
    // Shared by every frmGesT. An empty opener makes showFile use openInTextEditor.
    static frmGesT::FileOpener opener;
    return opener;
}

} // namespace

void frmGesT::setFileOpener(FileOpener f)
{
    fileOpener() = std::move(f);
}

frmGesT* frmGesT::open(AppState& s, QWidget* caller, std::function<void()> onClosed)
{
    auto* w = new frmGesT(s, caller);
    w->setOnClosed(std::move(onClosed));
    w->show();
    // The caller stays hidden until leave returns control to it.
    if (caller)
        caller->hide();
    return w;
}

frmGesT::frmGesT(AppState& s, QWidget* caller)
    : RunWindow(s, QStringLiteral("4"))
    , m_s(s)
    , m_caller(caller)
{
    setObjectName(QStringLiteral("frmGesT"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(shellFont());
    buildWindow();
    applyTexts();
    // Completing is offered only when the quotes file exists; without it, Create is preselected
    // and the Complete option is disabled.
    if (QFileInfo::exists(quotesFileName(m_s))) {
        m_opt2->setChecked(true);
    } else {
        m_opt1->setChecked(true);
        m_opt2->setEnabled(false);
    }
    // Default-constructed settings give the fields their starting values.
    showSettings(ImportSettings {});
    updateEnabled();
    if (QScreen* sc = screen())
        move(sc->availableGeometry().center() - rect().center());
}

void frmGesT::buildWindow()
{
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);
    client->setFixedSize(twipsRect(this, 0, 0, ClientWidth, ClientHeight).size());

    auto label = [&](const char* name, double left, double top, double width, double height) {
        auto* l = new QLabel(client);
        l->setObjectName(QLatin1String(name));
        l->setTextFormat(Qt::PlainText);
        // Labels taller than 300 twips wrap. For example, lblopt3 at 480 wraps, while the 255-high
        // labels stay on one line.
        l->setWordWrap(height > 300);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        l->setGeometry(twipsRect(this, left, top, width, height));
        return l;
    };
    auto option = [&](const char* name, double left, double top, double width) {
        auto* o = new QRadioButton(client);
        o->setObjectName(QLatin1String(name));
        o->setGeometry(twipsRect(this, left, top, width, 285));
        // Options and fields pass their events to eventFilter for F1, the arrow keys and field
        // colouring.
        o->installEventFilter(this);
        return o;
    };
    auto field = [&](const char* name, double left, double top, int maxLength) {
        auto* e = new QLineEdit(client);
        e->setObjectName(QLatin1String(name));
        e->setMaxLength(maxLength);
        e->setAlignment(Qt::AlignCenter);
        e->setGeometry(twipsRect(this, left, top, 450, 285));
        // Needed so the background colour set through setFieldColour is actually painted.
        e->setAutoFillBackground(true);
        setFieldColour(e, White);
        e->installEventFilter(this);
        return e;
    };

    m_lbl1 = label("lbl1", 120, 120, 9360, 255);
    m_lbl2 = label("lbl2", 120, 375, 9360, 255);
    QFont bold = font();
    bold.setBold(true);
    m_lbl2->setFont(bold);

    m_opt1 = option("opt1", 240, 780, 9240);
    m_lblopt1 = label("lblopt1", 570, 1050, 8910, 255);
    m_opt2 = option("opt2", 240, 1410, 9240);
    m_lblopt2 = label("lblopt2", 570, 1680, 8910, 255);
    m_opt3 = option("opt3", 240, 2040, 9240);
    m_lblopt3 = label("lblopt3", 570, 2310, 8910, 480);
    // The three main options form one exclusive group. Exact and best match form a second group,
    // so choosing between them never unchecks the main option.
    auto* options = new QButtonGroup(this);
    for (QRadioButton* o : {m_opt1, m_opt2, m_opt3})
        options->addButton(o);
    connect(options, &QButtonGroup::buttonToggled, this, [this] { updateEnabled(); });

    m_txtopt3ds = field("txtopt3ds", 570, 2880, 1);
    m_lblopt3ds = label("lblopt3ds", 1110, 2880, 8370, 285);
    m_txtopt3itn = field("txtopt3itn", 570, 3240, 1);
    m_lblopt3itn = label("lblopt3itn", 1110, 3240, 8370, 285);
    m_txtopt3nol = field("txtopt3nol", 570, 3600, 2);
    m_lblopt3nol = label("lblopt3nol", 1110, 3600, 8370, 285);
    m_lblopt3match = label("lblopt3match", 570, 4020, 8910, 255);

    m_opt3exact = option("opt3exact", 570, 4350, 270);
    m_lblopt3exact = new ClickableLabel(client);
    m_lblopt3exact->setObjectName(QStringLiteral("lblopt3exact"));
    m_lblopt3exact->setWordWrap(true);
    m_lblopt3exact->setGeometry(twipsRect(this, 870, 4290, 7110, 450));
    m_txtopt3exfrom = field("txtopt3exfrom", 8040, 4350, 2);
    m_txtopt3exto = field("txtopt3exto", 8580, 4350, 2);
    m_opt3best = option("opt3best", 570, 4890, 270);
    m_lblopt3best = new ClickableLabel(client);
    m_lblopt3best->setObjectName(QStringLiteral("lblopt3best"));
    m_lblopt3best->setWordWrap(true);
    m_lblopt3best->setGeometry(twipsRect(this, 870, 4830, 7110, 450));
    m_txtopt3clc = field("txtopt3clc", 8040, 4890, 2);
    auto* match = new QButtonGroup(this);
    match->addButton(m_opt3exact);
    match->addButton(m_opt3best);
    connect(match, &QButtonGroup::buttonToggled, this, [this] { updateEnabled(); });
    connect(m_lblopt3exact, &ClickableLabel::clicked, this, [this] {
        // A click on a caption acts only while its option is enabled, so captions cannot bypass
        // updateEnabled.
        if (m_opt3exact->isEnabled())
            m_opt3exact->click();
    });
    connect(m_lblopt3best, &ClickableLabel::clicked, this, [this] {
        if (m_opt3best->isEnabled())
            m_opt3best->click();
    });

    m_chkboxopt3debug = new QCheckBox(client);
    m_chkboxopt3debug->setObjectName(QStringLiteral("chkboxopt3debug"));
    // The caption ends in a colon: the box follows it.
    m_chkboxopt3debug->setLayoutDirection(Qt::RightToLeft);
    m_chkboxopt3debug->setGeometry(twipsRect(this, 570, 5430, 4200, 285));
    m_chkboxopt3debug->installEventFilter(this);

    m_picbar = new ProgressBox(client);
    m_picbar->setObjectName(QStringLiteral("picbar"));
    m_picbar->setGeometry(twipsRect(this, 120, 5910, 9360, 285));
    // Hidden until a run shows it.
    m_picbar->hide();

    auto button = [&](const char* name, double left) {
        auto* b = new QPushButton(client);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(twipsRect(this, left, 6450, 2100, 420));
        return b;
    };
    // Four buttons share the row: the prices list is the fourth.
    m_cmdOK = button("cmdOK", 240);
    m_cmdPrices = button("cmdPrices", 2580);
    m_cmdAbb = button("cmdAbb", 4920);
    m_cmdH = button("cmdH", 7260);
    m_cmdOK->setDefault(true);
    connect(m_cmdOK, &QPushButton::clicked, this, [this] { runOption(); });
    connect(m_cmdPrices, &QPushButton::clicked, this, [this] { openPrices(); });
    connect(m_cmdAbb, &QPushButton::clicked, this, [this] { cancel(); });
    connect(m_cmdH, &QPushButton::clicked, this, [this] { showOwnHelp(); });
}

void frmGesT::applyTexts()
{
    setWindowTitle(quotesWindowTitle(m_s));
    m_lbl1->setText(quotesFileStateText(m_s));
    m_lbl2->setText(quotesFileName(m_s));
    m_opt1->setText(tx("Create an empty file template of the 'Today's Quotes' file."));
    m_lblopt1->setText(tx("An existing file (if any) will be overwritten."));
    m_opt2->setText(tx("Edit/complete the existing 'Today's Quotes' file."));
    m_lblopt2->setText(tx("New lines needed in an existing file will be added, obsolete lines will be dropped."));
    m_opt3->setText(tx("Import a 'Today's Quotes' file from a text source file."));
    m_lblopt3->setText(tx("An existing file (if any) will be overwritten. The source file (for instance text "
                          "data copied off the Internet) must have been previously saved to disk. Source file "
                          "structure:"));
    m_lblopt3ds->setText(tx("Decimal sign used in the source file"));
    m_lblopt3itn->setText(
        tx("Number of numeric values at the end of each (set of) text line(s) AFTER the actual stock quote"));
    m_lblopt3nol->setText(
        tx("Number of text lines in the source file that ALWAYS form one set each (recommended: 1)"));
    m_lblopt3match->setText(tx("Identification of correct line(s) in source file:"));
    m_lblopt3exact->setText(tx("Require EXACT MATCH with the following portion of the card titel: Character "
                               "positions from / to:"));
    m_lblopt3best->setText(tx("Look for BEST MATCH with the entire card title in the beginning of each (set of) "
                              "source line(s), until character number"));
    m_chkboxopt3debug->setText(tx("Include import debug info:"));
    // A click beside a caption is no click on its option.
    for (QRadioButton* o : {m_opt1, m_opt2, m_opt3})
        o->resize(o->sizeHint().width(), o->height());
    m_chkboxopt3debug->resize(m_chkboxopt3debug->sizeHint().width(), m_chkboxopt3debug->height());
    m_cmdOK->setText(tx("&OK"));
    m_cmdPrices->setText(tx("Enter &Prices ..."));
    m_cmdAbb->setText(tx("&Cancel"));
    m_cmdH->setText(tx("&Help"));
}

QuotesOption frmGesT::option() const
{
    if (m_opt3->isChecked())
        return QuotesOption::Import;
    if (m_opt2->isChecked())
        return QuotesOption::Complete;
    // Create is the fallback whenever neither of the other two options is checked.
    return QuotesOption::Create;
}

ImportSettings frmGesT::settings() const
{
    ImportSettings st;
    st.decimalSign = m_txtopt3ds->text();
    st.trailingNumbers = m_txtopt3itn->text();
    st.linesPerSet = m_txtopt3nol->text();
    st.exactMatch = m_opt3exact->isChecked();
    st.exactFrom = m_txtopt3exfrom->text();
    st.exactTo = m_txtopt3exto->text();
    st.untilChar = m_txtopt3clc->text();
    st.debug = m_chkboxopt3debug->isChecked();
    return st;
}

void frmGesT::showSettings(const ImportSettings& st)
{
    m_txtopt3ds->setText(st.decimalSign);
    m_txtopt3itn->setText(st.trailingNumbers);
    m_txtopt3nol->setText(st.linesPerSet);
    (st.exactMatch ? m_opt3exact : m_opt3best)->setChecked(true);
    m_txtopt3exfrom->setText(st.exactFrom);
    m_txtopt3exto->setText(st.exactTo);
    m_txtopt3clc->setText(st.untilChar);
    m_chkboxopt3debug->setChecked(st.debug);
}

void frmGesT::updateEnabled()
{
    // While a run is going on, the import settings stay disabled even with opt3 checked.
    const bool import = m_opt3->isChecked() && !m_running;
    for (QWidget* w : std::initializer_list<QWidget*> {m_lblopt3, m_txtopt3ds, m_lblopt3ds, m_txtopt3itn,
             m_lblopt3itn, m_txtopt3nol, m_lblopt3nol, m_lblopt3match, m_opt3exact, m_lblopt3exact, m_opt3best,
             m_lblopt3best, m_chkboxopt3debug})
        w->setEnabled(import);
    // The from/to fields follow exact match; the character-number field follows best match.
    m_txtopt3exfrom->setEnabled(import && m_opt3exact->isChecked());
    m_txtopt3exto->setEnabled(import && m_opt3exact->isChecked());
    m_txtopt3clc->setEnabled(import && m_opt3best->isChecked());
}

void frmGesT::setControlsEnabled(bool on)
{
    m_cmdPrices->setEnabled(on);
    m_opt1->setEnabled(on);
    // The file is tested again on each call, so a quotes file written meanwhile makes the Complete
    // option available.
    m_opt2->setEnabled(on && QFileInfo::exists(quotesFileName(m_s)));
    m_opt3->setEnabled(on);
    updateEnabled();
}

QList<QWidget*> frmGesT::settingsOrder() const
{
    // The order the Up and Down arrows walk; eventFilter skips entries that are disabled.
    return {m_txtopt3ds, m_txtopt3itn, m_txtopt3nol, m_opt3exact, m_txtopt3exfrom, m_txtopt3exto, m_opt3best,
        m_txtopt3clc, m_chkboxopt3debug};
}

void frmGesT::runOption()
{
    // Guards against a second run starting while one is going on.
    if (m_running)
        return;
    m_cmdOK->setEnabled(false);
    m_running = true;
    setControlsEnabled(false);
    ImportSettings st = settings();
    // The fields show what the run uses ("x" lines after the quote are 0), not what was typed.
    ImportSettings used = st;
    used.normalise();
    showSettings(used);
    const QuotesOption opt = option();
    m_picbar->show();
    setRunProgressBox(m_s, m_picbar);
    // If the window is deleted while pv5 runs, alive becomes null and nothing after pv5 touches
    // the members.
    const QPointer<frmGesT> alive(this);
    const QuotesRunResult r = pv5(m_s, opt, st);
    if (!alive)
        return;
    setRunProgressBox(m_s, nullptr);
    m_running = false;
    // Puts back the typed values after the normalised ones were shown during the run.
    showSettings(st);
    m_picbar->hide();
    // The window always closes after a run; the main window comes back.
    leave();
    close();
    // The message and the file appear only for a result that is to be shown and is neither
    // cancelled nor failed, after the window has closed.
    if (r.show && !r.cancelled && !r.failed) {
        m_s.dialogs->message(quotesRunMessage(r), Icon::Information);
        showFile(r.path);
    }
}

void frmGesT::openPrices()
{
    if (m_running)
        return;
    PricesWindow* w = PricesWindow::open(m_s, this);
    if (!w)
        return;
    // An unsaved outcome keeps the window open: applyTexts re-reads the file state for lbl1, and
    // setControlsEnabled re-tests whether the Complete option can be offered.
    connect(w, &QDialog::finished, this, [this, w] {
        if (w->saved()) {
            // Done as a run is done: back to the main window.
            leave();
            close();
            return;
        }
        applyTexts();
        setControlsEnabled(true);
    });
}

void frmGesT::showFile(const QString& path)
{
    const FileOpener& open = fileOpener();
    const bool started = open ? open(path) : openInTextEditor(path);
    if (!started)
        m_s.dialogs->message(tx("No text editor could be started. The 'Today's Quotes' file is:") + QLatin1Char('\n')
                + path,
            Icon::Exclamation);
}

void frmGesT::cancel()
{
    // Stops a running walk at the next card; pv5 then writes nothing.
    m_s.card.cardStart = -1;
    m_cmdAbb->setEnabled(false);
    leave();
    if (m_running)
        hide(); // closed once pv5 has returned
    else
        close();
}

void frmGesT::leave()
{
    // m_left makes returnToCaller run at most once, although runOption, cancel and the prices path
    // can each call leave.
    if (m_left)
        return;
    m_left = true;
    returnToCaller(m_caller.data(), m_onClosed);
}

void frmGesT::retranslate()
{
    applyTexts();
}

bool frmGesT::eventFilter(QObject* watched, QEvent* e)
{
    auto* field = qobject_cast<QLineEdit*>(watched);
    switch (e->type()) {
    case QEvent::FocusIn:
        if (field) {
            setFieldColour(field, Yellow);
            // Deferred to the event loop, so the selection is made after the field has finished
            // handling the event.
            QTimer::singleShot(0, field, [field] { field->selectAll(); });
        }
        break;
    case QEvent::FocusOut:
        if (field)
            setFieldColour(field, White);
        break;
    case QEvent::MouseButtonRelease:
        if (field)
            QTimer::singleShot(0, field, [field] { field->selectAll(); });
        break;
    case QEvent::KeyPress: {
        const int k = static_cast<QKeyEvent*>(e)->key();
        // F1 on any filtered widget shows help and is consumed.
        if (k == Qt::Key_F1) {
            showOwnHelp();
            return true;
        }
        if (k != Qt::Key_Up && k != Qt::Key_Down)
            break;
        const QList<QWidget*> order = settingsOrder();
        const auto at = order.indexOf(static_cast<QWidget*>(watched));
        // Widgets outside settingsOrder, such as opt1 to opt3, keep their default arrow handling.
        if (at < 0)
            break;
        // The previous / next setting that can take the focus.
        const int step = k == Qt::Key_Up ? -1 : 1;
        // For example, Down from m_opt3best while exact match is chosen finds m_txtopt3clc
        // disabled, so the focus moves on to m_chkboxopt3debug.
        for (auto i = at + step; i >= 0 && i < order.size(); i += step) {
            if (order[i]->isEnabled()) {
                order[i]->setFocus(k == Qt::Key_Up ? Qt::BacktabFocusReason : Qt::TabFocusReason);
                break;
            }
        }
        // The arrow is consumed even at either end of the list, so Up on the first setting and
        // Down on the last leave the focus where it is.
        return true;
    }
    default: break;
    }
    return QMainWindow::eventFilter(watched, e);
}

} // namespace nuvex::gui
