/*
 * Builds the main window and drives it from the portfolio state in m_s. The window is a fixed-size
 * panel of three framed boxes: the file box with path, size and quotes-file lines and the
 * annotation editor, six command buttons each with an on and an off icon, the "Analysis until"
 * field, and the File/Options/Help menus. Each button runs an Opener from m_open, filled by
 * functionWindows(). An empty Opener leaves its button disabled. showNoFileState and
 * showFileOpenState set all texts and enabled flags, and applyFileState picks one of them from
 * m_s.portfolio. load() must run once after construction to give the widgets their texts.
 * activate(), called from showEvent and from activation changes, reopens the file and refreshes
 * the panel. Calls into the core go through guarded(), which shows a NuvexError and re-syncs the
 * panel, or ends the program on ProgramEnd.
 */
#include "gui/app/frmPrgV.h"

#include "core/analysis/AnalysisDefinition.h"
#include "core/AppState.h"
#include "core/format/Cp1252.h"
#include "core/portfolio/CardFile.h"
#include "core/portfolio/FileOps.h"
#include "core/portfolio/WriteLock.h"
#include "core/portfolio/NuvexError.h"
#include "core/quotes/QuotesFile.h"
#include "core/text/Texts.h"
#include "gui/analysis/frmAkSt.h"
#include "gui/analysis/frmGrDef.h"
#include "gui/app/AnnotationEditor.h"
#include "gui/app/Pictures.h"
#include "gui/app/UntilDateField.h"
#include "gui/app/frmTitel.h"
#include "gui/card/frmKarte.h"
#include "gui/help/Help.h"
#include "gui/quotes/frmGesT.h"
#include "gui/summary/frmAUe.h"
#include "gui/tools/frmAkEUR.h"
#include "gui/ui/ClickableLabel.h"
#include "gui/ui/Twips.h"
#include "gui/ui/WindowHelpers.h"
#include "core/text/FixedWidth.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>

// The window icon is linked from the static library only when its initialiser is named.
static void initWindowIcon()
{
    Q_INIT_RESOURCE(nuvexicon);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/nuvex/nuvex.png")));
}

namespace nuvex::gui {

namespace {

// The window behind each command button. A window plugs in here with one line, for example
//     w[frmPrgV::Summary] = [](frmPrgV& m) { showSummary(m); };
// An empty entry keeps its button disabled with a "not available" tooltip.
std::array<frmPrgV::Opener, frmPrgV::FunctionCount> functionWindows()
{
    // Each close callback below holds a QPointer to the main window, so it does nothing if the
    // main window was destroyed before the function window closed.
    std::array<frmPrgV::Opener, frmPrgV::FunctionCount> w;
    w[frmPrgV::NewCard] = [](frmPrgV& m) {
        // openNewCard can return null; then no close callback is set and focus stays where it is.
        if (frmKarte* card = frmKarte::openNewCard(m.state(), &m))
            card->setOnClosed([main = QPointer<frmPrgV>(&m)] {
                if (main)
                    main->focusFunction(frmPrgV::NewCard);
            });
    };
    w[frmPrgV::Summary] = [](frmPrgV& m) { frmAUe::open(m.state(), &m, [main = QPointer<frmPrgV>(&m)] { if (main) main->focusFunction(frmPrgV::Summary); }); };
    w[frmPrgV::Quotes] = [](frmPrgV& m) { frmGesT::open(m.state(), &m, [main = QPointer<frmPrgV>(&m)] { if (main) main->focusFunction(frmPrgV::Quotes); }); };
    w[frmPrgV::Statistics] = [](frmPrgV& m) {
        frmAkSt::open(m.state(), &m, [main = QPointer<frmPrgV>(&m)] {
            if (main)
                main->focusFunction(frmPrgV::Statistics);
        });
    };
    // The definition window, then the result window; either brings the main window back with the
    // analysis-until date as it was last set.
    for (const auto f : {frmPrgV::TopTen, frmPrgV::TimeDevelopment})
        w[f] = [f](frmPrgV& m) {
            // f is captured by value, so each of the two entries brings back focus to its own
            // button.
            frmGrDef::open(m.state(), &m, [main = QPointer<frmPrgV>(&m), f] {
                if (!main)
                    return;
                // The field is refreshed from the stored until date before the button takes focus.
                main->showUntilDate();
                main->focusFunction(f);
            });
        };
    return w;
}

// The currency conversion tool behind File > Tools.
frmPrgV::Opener conversionTool()
{
    // A non-empty Opener, so Tools > Convert is enabled whenever a file is open, until
    // setConversionTool installs an empty one.
    return [](frmPrgV& m) { frmAkEUR::run(m.state(), &m); };
}

// The frames of the three boxes, drawn over their background images.
class BoxLines : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // The rectangles are in twips and are 12 twips smaller than the background images in
    // buildPanel, for example 7920 x 2760 against 7932 x 2772. Shrinking by one pixel at right and
    // bottom keeps the 1-pixel pen inside each rectangle.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(QPen(QColor(64, 64, 64), 1));
        p.setBrush(Qt::NoBrush);
        const QRect boxes[] = {
            twipsRect(this, 360, 240, 7920, 2760),
            twipsRect(this, 360, 3240, 3720, 2880),
            twipsRect(this, 4560, 3240, 3720, 2880),
        };
        for (const QRect& r : boxes)
            p.drawRect(r.adjusted(0, 0, -1, -1));
    }
};

} // namespace

// m_open and m_convert are filled before buildPanel, but no widget has a text until load() calls
// applyTexts.
frmPrgV::frmPrgV(AppState& s, QWidget* parent)
    : QMainWindow(parent)
    , m_s(s)
    , m_open(functionWindows())
    , m_convert(conversionTool())
{
    setObjectName(QStringLiteral("frmPrgV"));
    initWindowIcon();
    // Closing this window ends the application even while function windows are open.
    setAttribute(Qt::WA_QuitOnClose);
    setFont(shellFont());
    buildPanel();
    buildMenus();
    // The client area keeps its designed size; the window is not resized.
    adjustSize();
    setFixedSize(sizeHint());
}

void frmPrgV::buildPanel()
{
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));
    setCentralWidget(m_client);
    // Every later position is in twips within this 8676 x 6432 twip client area.
    m_client->setFixedSize(twipsRect(m_client, 0, 0, 8676, 6432).size());
    QWidget* c = m_client;

    const QRect images[] = {
        twipsRect(c, 360, 240, 7932, 2772),
        twipsRect(c, 360, 3240, 3732, 2892),
        twipsRect(c, 4560, 3240, 3732, 2892),
    };
    // The three backgrounds are created first. Later siblings stack above earlier ones, so every
    // following widget lies on top of them.
    for (int i = 0; i < 3; ++i) {
        m_anzeige[i] = new QLabel(c);
        m_anzeige[i]->setObjectName(QStringLiteral("Anzeige%1").arg(i + 1));
        m_anzeige[i]->setGeometry(images[i]);
        m_anzeige[i]->setPixmap(panelBackground(images[i].size()));
    }
    // The frame overlay covers the whole client area and lets mouse events through, so clicks
    // still reach whatever lies beneath it.
    auto* lines = new BoxLines(c);
    lines->setGeometry(c->rect());
    lines->setAttribute(Qt::WA_TransparentForMouseEvents);

    QFont bold = font();
    bold.setBold(true);
    // Headings get only a position here; applyTexts sizes them with adjustSize once their text is
    // known.
    const auto heading = [&](const char* name, double left, double top) {
        auto* l = new QLabel(c);
        l->setObjectName(QLatin1String(name));
        l->move(twipsPoint(c, left, top));
        l->setFont(bold);
        return l;
    };
    // Every field label opens the Open Portfolio dialog when clicked, including the white
    // background label.
    const auto field = [&](const char* name, double l, double t, double w, double h) {
        auto* lbl = new ClickableLabel(c);
        lbl->setObjectName(QLatin1String(name));
        lbl->setGeometry(twipsRect(c, l, t, w, h));
        lbl->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Paths and dates are shown as they are, never read as markup.
        lbl->setTextFormat(Qt::PlainText);
        lbl->setCursor(Qt::PointingHandCursor);
        connect(lbl, &ClickableLabel::clicked, this, [this] { openPortfolio(); });
        return lbl;
    };

    m_lblPrgv = heading("lblPrgv", 4200, 360);
    // lbl0 is the white, sunken panel behind lbl1 to lbl2b. It is created before them so they are
    // drawn over it.
    m_lbl0 = field("lbl0", 600, 840, 7455, 1215);
    m_lbl0->setAutoFillBackground(true);
    QPalette white = m_lbl0->palette();
    white.setColor(QPalette::Window, White);
    m_lbl0->setPalette(white);
    m_lbl0->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_lbl1 = field("lbl1", 720, 960, 7215, 255);
    m_lbl1->setFont(bold);
    m_lbl2 = field("lbl2", 720, 1200, 7215, 375);
    m_lbl2a = field("lbl2a", 720, 1560, 7215, 255);
    m_lbl2b = field("lbl2b", 720, 1800, 7215, 255);

    m_lblfc = new QLabel(c);
    m_lblfc->setObjectName(QStringLiteral("lblfc"));
    m_lblfc->move(twipsPoint(c, 600, 2100));
    m_annotation = new AnnotationEditor(
        c, [this](const QString& text, const QString& shown) { return saveAnnotation(text, shown); });
    m_annotation->move(twipsPoint(c, 600, 2280));
    connect(m_annotation, &AnnotationEditor::refused, this,
        [this](const QString& reason) { m_s.dialogs->message(reason, Icon::Exclamation); });
    // After a save, the panel is refreshed so that the size and change-date line reads the file
    // again. Focus goes to Summary whether or not the annotation was saved.
    connect(m_annotation, &AnnotationEditor::finished, this, [this](bool saved) {
        if (saved)
            applyFileState();
        m_cmd[Summary]->setFocus();
    });

    m_lblPfV = heading("lblPfV", 2076, 3360);
    m_lblPfS = heading("lblPfS", 6372, 3360);

    // The rows follow the Function enum order, so buttons[i] becomes m_cmd[Function(i)].
    const struct {
        const char* name;
        double left, top;
        Picture picture;
    } buttons[FunctionCount] = {
        {"cmdAUe", 1200, 3840, Picture::List},
        {"cmdNKa", 1200, 4440, Picture::Card},
        {"cmdGesT", 1200, 5040, Picture::Quotes},
        {"cmdAkSt", 5400, 3840, Picture::Sum},
        {"cmdtt", 5400, 4440, Picture::Pie},
        {"cmdtdev", 5400, 5040, Picture::Curve},
    };
    for (int i = 0; i < FunctionCount; ++i) {
        const auto& b = buttons[i];
        m_cmd[i] = new QPushButton(c);
        m_cmd[i]->setObjectName(QLatin1String(b.name));
        m_cmd[i]->setGeometry(twipsRect(c, b.left, b.top, 2655, 375));
        // i is captured by value, so each button runs its own function.
        connect(m_cmd[i], &QPushButton::clicked, this, [this, i] { runFunction(Function(i)); });
        // Each icon sits 600 twips left of its button and 52 twips higher. For cmdAUe at 1200,
        // 3840 that gives a 480-twip square at 600, 3788.
        const QRect icon = twipsRect(c, b.left - 600, b.top - 52, 480, 480);
        for (int on = 0; on < 2; ++on) {
            auto* im = new QLabel(c);
            im->setObjectName(QStringLiteral("ic%1%2").arg(i + 1).arg(on));
            im->setGeometry(icon);
            // Two labels share each icon place: the "on" picture and the "off" picture.
            // applyFunctionAvailability shows exactly one of them.
            im->setPixmap(shellPicture(b.picture, icon.width(), on == 1));
            (on ? m_iconOn : m_iconOff)[i] = im;
        }
    }

    m_lbletd = new QLabel(c);
    m_lbletd->setObjectName(QStringLiteral("lbletd"));
    m_lbletd->setGeometry(twipsRect(c, 4800, 5640, 1572, 252));
    m_lbletd->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_txtetd = new UntilDateField(m_s, c);
    m_txtetd->setGeometry(twipsRect(c, 6480, 5640, 1575, 285));
    m_txtetd->setConfirmTarget(m_cmd[Statistics]);
    // Up arrow moves to the last button; down arrow moves to the annotation button, or to Summary
    // when that button is disabled.
    connect(m_txtetd, &UntilDateField::upPressed, this, [this] { m_cmd[TimeDevelopment]->setFocus(); });
    connect(m_txtetd, &UntilDateField::downPressed, this, [this] {
        m_cmd[Summary]->setFocus();
        if (m_annotation->button()->isEnabled())
            m_annotation->button()->setFocus();
    });

    // Tab order as the controls stand on screen.
    QWidget::setTabOrder(m_annotation->button(), m_cmd[Summary]);
    // The tab chain runs through the buttons in enum order and ends at the date field.
    for (int i = 0; i + 1 < FunctionCount; ++i)
        QWidget::setTabOrder(m_cmd[i], m_cmd[i + 1]);
    QWidget::setTabOrder(m_cmd[TimeDevelopment], m_txtetd);
}

// Menus and actions are created with empty texts; applyTexts names them in the current language.
void frmPrgV::buildMenus()
{
    m_mnuDt = menuBar()->addMenu(QString());
    m_mnuDt->setObjectName(QStringLiteral("mnuDt"));
    m_mnuDN = m_mnuDt->addAction(QString(), this, [this] { newPortfolio(); });
    m_mnuDN->setObjectName(QStringLiteral("mnuDN"));
    m_mnuDO = m_mnuDt->addAction(QString(), this, [this] { openPortfolio(); });
    m_mnuDO->setObjectName(QStringLiteral("mnuDO"));
    m_mnuDS = m_mnuDt->addAction(QString(), this, [this] { closeCurrentPortfolio(); });
    m_mnuDS->setObjectName(QStringLiteral("mnuDS"));
    m_mnuDt->addSeparator();
    m_mnuEx = m_mnuDt->addMenu(QString());
    m_mnuEx->setObjectName(QStringLiteral("mnuEx"));
    m_mnuEx->setToolTipsVisible(true);
    // m_s.file is closed while the tool runs. If a portfolio is still open afterwards it is
    // reopened and the panel is redrawn. Inside guarded, an error is shown and the panel is
    // re-synced.
    m_mnuAkEUR = m_mnuEx->addAction(QString(), this, [this] {
        guarded([this] {
            if (!m_convert)
                return;
            m_s.file.close();
            m_convert(*this);
            if (m_s.portfolio.isOpen())
                valdatei(m_s, OpenMode::Open);
            applyFileState();
        });
    });
    m_mnuAkEUR->setObjectName(QStringLiteral("mnuAkEUR"));
    m_mnuDt->addSeparator();
    m_mnuBe = m_mnuDt->addAction(QString(), this, [this] { exitProgram(); });
    m_mnuBe->setObjectName(QStringLiteral("mnuBe"));

    m_mnuOp = menuBar()->addMenu(QString());
    m_mnuOp->setObjectName(QStringLiteral("mnuOp"));
    m_mnuDL = m_mnuOp->addMenu(QString());
    m_mnuDL->setObjectName(QStringLiteral("mnuDL"));
    // The group makes the two language items exclusive, so checking one unchecks the other.
    auto* group = new QActionGroup(this);
    for (int i = 0; i < 2; ++i) {
        m_mnuDLn[i] = m_mnuDL->addAction(QString(), this, [this, i] { switchLanguage(i); });
        m_mnuDLn[i]->setObjectName(QStringLiteral("mnuDLn%1").arg(i));
        m_mnuDLn[i]->setCheckable(true);
        group->addAction(m_mnuDLn[i]);
    }

    m_mnuHh = menuBar()->addMenu(QString());
    m_mnuHh->setObjectName(QStringLiteral("mnuHh"));
    m_mnuH1 = m_mnuHh->addAction(QString(), this, [this] { showHelpTopics(); });
    m_mnuH1->setObjectName(QStringLiteral("mnuH1"));
    // F1 works anywhere in this window, not only while the Help menu is open.
    m_mnuH1->setShortcut(QKeySequence(Qt::Key_F1));
    m_mnuH1->setShortcutContext(Qt::WindowShortcut);
    m_mnuHh->addSeparator();
    m_mnuIn = m_mnuHh->addAction(QString(), this, [this] { showInfo(); });
    m_mnuIn->setObjectName(QStringLiteral("mnuIn"));
}

// Headings are resized after their texts change, because buildPanel gave them only a position. The
// last call re-translates the "not available" tooltips and leaves the enabled states as they are.
void frmPrgV::applyTexts()
{
    m_lblPrgv->setText(tx("Current Portfolio Data File:"));
    m_lblPfV->setText(tx("Edit/View Portfolio:"));
    m_lblPfS->setText(tx("Portfolio Analysis:"));
    m_lblfc->setText(tx("File Annotation (80 chars. max.):"));
    for (QLabel* l : {m_lblPrgv, m_lblPfV, m_lblPfS, m_lblfc})
        l->adjustSize();
    m_lbletd->setText(tx("Analysis until"));
    const QString captions[FunctionCount]
        = {tx("&Portfolio Summary"), tx("Create &New Card"), tx("Edit 'Today's &Quotes' File"),
            tx("&Sum Statistics"), tx("&Top Ten Analysis"), tx("Time &Development")};
    for (int i = 0; i < FunctionCount; ++i)
        m_cmd[i]->setText(captions[i]);

    m_mnuDt->setTitle(tx("&File"));
    m_mnuDN->setText(tx("&New Portfolio ..."));
    m_mnuDO->setText(tx("&Open Portfolio ..."));
    m_mnuDS->setText(tx("&Close Portfolio"));
    m_mnuEx->setTitle(tx("Tools"));
    m_mnuAkEUR->setText(tx("Convert Portfolio Currency Amounts"));
    m_mnuBe->setText(tx("&Exit            Alt+F4"));
    m_mnuOp->setTitle(tx("&Options"));
    m_mnuDL->setTitle(tx("&Program Display Language"));
    m_mnuDLn[0]->setText(tx("&English"));
    m_mnuDLn[1]->setText(tx("&German"));
    m_mnuHh->setTitle(tx("&Help"));
    m_mnuH1->setText(tx("Help &Topics ..."));
    m_mnuIn->setText(tx("&Info ..."));
    applyFunctionAvailability(m_fileOpenShown);
}

// On the first load with an open file, while the window is not yet visible, opening is deferred to
// activate() through m_openWhenShown. Later loads re-apply texts only and do not reopen the file.
void frmPrgV::load()
{
    const bool first = !m_loaded;
    auto& p = m_s.portfolio;
    setWindowTitle(tx("Nuvex - ") + p.filePath);
    m_lbl1->setText(p.filePath);
    setTextColour(m_lbl1, Blue);
    m_lbl2a->clear();
    m_lbl2b->clear();

    if (first && !isVisible() && p.isOpen())
        m_openWhenShown = true;
    if (!p.isOpen())
        showNoFileState();

    applyTexts();
    // The annotation text is shown only for format-3 files. The field keeps its current enabled
    // state here.
    m_annotation->showAnnotation(p.isOpen() && p.isFormat3() ? withoutTrailingBlanks(p.fileAnnotation) : QString(),
        m_annotation->field()->isEnabled());
    m_txtetd->setText(m_s.formats.dateText(m_s.analysis.until));

    const int lang = language();
    for (int j = 0; j < 2; ++j)
        m_mnuDLn[j]->setChecked(j == lang);

    // Background images are set up once, on the first load only.
    if (first)
        for (QLabel* image : m_anzeige)
            showBackground(image);
    placeWindow(this);
    m_loaded = true;
}

// A pending start portfolio is opened through a queued call, so it runs after the show event
// returns. activate() then returns early, because openStartPortfolio refreshes the panel itself.
void frmPrgV::activate()
{
    m_txtetd->showDate();
    if (m_openWhenShown) {
        m_openWhenShown = false;
        QMetaObject::invokeMethod(
            this, [this] { openStartPortfolio(); }, Qt::QueuedConnection);
        return;
    }
    if (m_s.portfolio.isOpen()) {
        // The file panel shows the file as it is now, whatever other programs did meanwhile.
        guarded([this] {
            // Inside the lambda the file is reopened for reading and a ReadLock is taken, which
            // ends with the lambda's scope. applyFileState runs even if guarded caught an error.
            reopenPortfolio(m_s, 'r');
            ReadLock lock(m_s, m_s.portfolio.filePath);
        });
        applyFileState();
    } else {
        showNoFileState();
    }
}

// The panel is put into the no-file state before valdatei, so its messages appear over an empty
// panel. std::exchange resets m_startCard to -1, so the start card is opened at most once.
void frmPrgV::openStartPortfolio()
{
    if (m_s.portfolio.isOpen()) {
        m_s.dialogs->setBusy(true);
        showNoFileState();
        guarded([this] { valdatei(m_s, OpenMode::Open); });
        m_s.dialogs->setBusy(false);
    }
    applyFileState();
    if (m_startCard > 0 && m_s.portfolio.isOpen())
        openCardInSegment(std::exchange(m_startCard, -1));
}

// Only a segment that begins a card is opened; any other lookup result gets an explanation. The
// file offset is segment times segmentSize, computed in 64 bits: for segment 3 and segmentSize 512
// it is 1536.
void frmPrgV::openCardInSegment(int segment)
{
    SegmentLookup found = SegmentLookup::Outside;
    if (!guarded([&] { found = lookUpSegment(m_s, segment); }))
        return;
    if (found != SegmentLookup::CardStart) {
        m_s.dialogs->message(noCardInSegment(found, segment), Icon::Exclamation);
        return;
    }
    const auto start = std::int32_t(std::int64_t(segment) * m_s.portfolio.segmentSize);
    guarded([&] { frmKarte::openStoredCard(m_s, start, this); });
}

// The last segment number is lesatz / segmentSize, or 0 when segmentSize is not positive. For
// example, lesatz 2048 with size 512 gives "segments 1 to 4". Free and Continuation are checked
// before the count. The summary caption loses its '&', so "&Portfolio Summary" reads "Portfolio
// Summary".
QString frmPrgV::noCardInSegment(SegmentLookup found, int segment) const
{
    const std::int64_t S = m_s.portfolio.segmentSize;
    const std::int64_t last = S > 0 ? m_s.portfolio.lesatz / S : 0;
    QString why;
    if (found == SegmentLookup::Free)
        why = tx("Segment %1 of this portfolio is free: it holds no card.").arg(segment);
    else if (found == SegmentLookup::Continuation)
        why = tx("Segment %1 holds further lines of a card that starts in an earlier segment.").arg(segment);
    else if (last == 0)
        why = tx("This portfolio holds no cards yet, so there is no segment %1.").arg(segment);
    else
        why = tx("This portfolio has the segments 1 to %1: there is no segment %2.").arg(last).arg(segment);
    const QString summary = tx("&Portfolio Summary").remove(QLatin1Char('&'));
    return why + QLatin1Char('\n')
        + tx("The card window shows the segment of its card at the bottom right; \"%1\" opens any card with "
             "a double-click.")
              .arg(summary);
}

// A disabled button cannot take focus, so the call is skipped for one.
void frmPrgV::focusFunction(Function f)
{
    if (m_cmd[f]->isEnabled())
        m_cmd[f]->setFocus();
}

// Refreshing is skipped before the first load, while the start portfolio is still pending, and
// while the annotation is being edited. In that last case applyFileState would replace the text in
// the box.
void frmPrgV::changeEvent(QEvent* e)
{
    // Back from another program or window: a quotes file made meanwhile shows at once.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && m_loaded && !m_openWhenShown
        && !m_annotation->isEditing())
        activate();
    QMainWindow::changeEvent(e);
}

// Choosing the language already in use only checks its item again. After a real switch, load()
// re-applies the texts and clears the quotes lines, so showFileOpenState runs again to refill them
// in the new language.
void frmPrgV::switchLanguage(int lang)
{
    if (lang == language()) {
        m_mnuDLn[lang == 1 ? 1 : 0]->setChecked(true);
        return;
    }
    setLanguage(lang);
    for (int j = 0; j < 2; ++j)
        m_mnuDLn[j]->setChecked(j == language());
    load();
    if (m_s.portfolio.isOpen())
        showFileOpenState();
}

void frmPrgV::applyFileState()
{
    if (m_s.portfolio.isOpen())
        showFileOpenState();
    else
        showNoFileState();
}

// Everything tied to a file is disabled, including the date field, Close and the conversion tool.
void frmPrgV::showNoFileState()
{
    m_fileOpenShown = false;
    setWindowTitle(tx("Nuvex - "));
    m_lbl1->setText(tx(" --- NONE ---"));
    setTextColour(m_lbl1, Red);
    m_lbl2->clear();
    // The quotes lines of a portfolio closed before must not stay behind.
    m_lbl2a->clear();
    m_lbl2b->clear();
    m_annotation->showAnnotation({}, false);
    m_txtetd->setEnabled(false);
    m_mnuDS->setEnabled(false);
    m_mnuAkEUR->setEnabled(false);
    applyFunctionAvailability(false);
}

// The size line is read from disk each time, so it reflects changes made by other programs. Tools
// is enabled only when a conversion tool is set.
void frmPrgV::showFileOpenState()
{
    m_fileOpenShown = true;
    const auto& p = m_s.portfolio;
    setWindowTitle(tx("Nuvex - ") + p.filePath);
    m_lbl1->setText(p.filePath);
    setTextColour(m_lbl1, Blue);

    const QFileInfo fi(p.filePath);
    m_lbl2->setText(QString::number(fi.size()) + tx(" Bytes, last changed on ")
        + m_s.formats.dateTimeText(fi.lastModified()) + readOnlyMark(m_s));

    // An old-format file has no annotation: nothing to edit, even after a newer file was open.
    const bool format3 = p.isFormat3();
    m_annotation->showAnnotation(format3 ? withoutTrailingBlanks(p.fileAnnotation) : QString(), format3);

    m_txtetd->setEnabled(true);
    m_mnuDS->setEnabled(true);
    m_mnuAkEUR->setEnabled(bool(m_convert));
    applyFunctionAvailability(true);

    m_lbl2a->clear();
    m_lbl2b->clear();
    // The quotes file is found from the portfolio path. Its path is shown only when it exists.
    const QFileInfo quotes(quotesFileName(p.filePath));
    if (quotes.exists()) {
        m_lbl2a->setText(tx("Accompanying file of 'Today's Quotes' is of ")
            + m_s.formats.dateTimeText(quotes.lastModified()) + QStringLiteral(" :"));
        m_lbl2b->setText(quotes.filePath());
    } else {
        m_lbl2a->setText(tx("Accompanying file of 'Today's Quotes' not present."));
    }
}

// A button is enabled only when a file is open and it has an Opener. Its tooltip depends on the
// Opener alone, and its "on" icon shows only when it is enabled.
void frmPrgV::applyFunctionAvailability(bool fileOpen)
{
    for (int i = 0; i < FunctionCount; ++i) {
        const bool available = bool(m_open[i]);
        const bool enabled = fileOpen && available;
        m_cmd[i]->setEnabled(enabled);
        m_cmd[i]->setToolTip(available ? QString() : tx("Not available in this version"));
        m_iconOn[i]->setVisible(enabled);
        m_iconOff[i]->setVisible(!enabled);
    }
    m_mnuAkEUR->setToolTip(m_convert ? QString() : tx("Not available in this version"));
}

void frmPrgV::setFunctionWindow(Function f, Opener open)
{
    m_open[f] = std::move(open);
    applyFunctionAvailability(m_fileOpenShown);
}

// The Tools item's enabled state is set here because applyFunctionAvailability sets only its
// tooltip.
void frmPrgV::setConversionTool(Opener open)
{
    m_convert = std::move(open);
    m_mnuAkEUR->setEnabled(m_fileOpenShown && bool(m_convert));
    applyFunctionAvailability(m_fileOpenShown);
}

// Before opening, shared state is prepared: NewCard clears the card title, Quotes and Statistics
// start at the earliest date, TopTen also clears the mask, and TimeDevelopment sets only its mask
// bit and keeps the from date.
void frmPrgV::runFunction(Function f)
{
    if (!m_open[f] || !m_s.portfolio.isOpen())
        return;
    auto& a = m_s.analysis;
    switch (f) {
    case Summary: break;
    case NewCard: m_s.card.cardTitle.clear(); break;
    case Quotes:
    case Statistics: a.from = earliestDate(); break;
    case TopTen:
        a.mask = 0;
        a.from = earliestDate();
        break;
    case TimeDevelopment: a.mask = AnalysisBit::TimeDevelopment; break;
    }
    const bool opened
        = guarded([&] { m_open[f](*this); }, f == Quotes ? tx("Sub_cmdGEST:  Error") : QString());
    // A window that failed to open must not leave the program without a visible window.
    if (!opened && !isVisible())
        show();
    // If the card title is still empty after opening, focus goes back to the New Card button.
    if (f == NewCard && m_s.card.cardTitle.isEmpty())
        m_cmd[NewCard]->setFocus();
}

void frmPrgV::showUntilDate()
{
    m_txtetd->showDate();
}

// A caught error has already been shown by guarded, so only the reason text for the editor is
// returned here.
QString frmPrgV::saveAnnotation(const QString& text, const QString& shownBefore)
{
    QString problem;
    // An error was shown already; the text stays in the box all the same.
    if (!guarded([&] { problem = setFileAnnotation(m_s, text, shownBefore); }))
        return tx("The annotation was not saved; your text is still in the box.");
    return problem;
}

void frmPrgV::newPortfolio()
{
    guarded(
        [this] {
            // New starts the Save dialog without a name. Cancelling returns an empty name and
            // leaves the panel as it was.
            m_dialogFileName.clear();
            const QString f = m_s.dialogs->chooseFile(FileChoice::Save, tx("Create New Portfolio File"),
                tx("Portfolio Files (*.nvx)|*.nvx|All Files (*.*)|*.*"), m_dialogFileName);
            if (f.isEmpty())
                return;
            m_dialogFileName = f;
            m_s.portfolio.filePath = f;
            // The old file is closed first: a message about the new one stands over an empty panel.
            showNoFileState();
            valdatei(m_s, OpenMode::Create);
            applyFileState();
        },
        tx("Sub_mnuDN:  Error"));
    // Summary takes focus only if it is enabled, that is, when a file ended up open.
    if (m_cmd[Summary]->isEnabled())
        m_cmd[Summary]->setFocus();
}

void frmPrgV::openPortfolio()
{
    guarded(
        [this] {
            // Open offers the name last chosen in either dialog.
            const QString f = m_s.dialogs->chooseFile(FileChoice::Open, tx("Open Portfolio File"),
                tx("Portfolio Files (*.nvx)|*.nvx|All Files (*.*)|*.*"), m_dialogFileName);
            if (f.isEmpty())
                return;
            m_dialogFileName = f;
            m_s.portfolio.filePath = f;
            showNoFileState();
            valdatei(m_s, OpenMode::Open);
            applyFileState();
        },
        tx("Sub_mnuDO:  Error"));
    if (m_cmd[Summary]->isEnabled())
        m_cmd[Summary]->setFocus();
}

void frmPrgV::closeCurrentPortfolio()
{
    closePortfolio(m_s);
    showNoFileState();
}

void frmPrgV::exitProgram()
{
    close();
}

// Quitting here ends the event loop, so open function windows do not keep the program running.
void frmPrgV::closeEvent(QCloseEvent* e)
{
    // Ends the program at once: every file closed, every window gone, no query.
    m_s.file.close();
    e->accept();
    QCoreApplication::quit();
}

void frmPrgV::showInfo()
{
    frmTitel info(true, this);
    info.exec();
}

void frmPrgV::showHelpTopics()
{
    showHelp(m_s, QStringLiteral("0"), this);
}

// Spontaneous show events come from the window system, for example when the window is restored.
// Only shows requested by the program call activate.
void frmPrgV::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (!e->spontaneous())
        activate();
}

// Only NuvexError and ProgramEnd are caught; any other exception passes to the caller. After a
// NuvexError the panel is re-synced. After ProgramEnd the files are closed and the event loop is
// ended with code 1. Both paths return false.
bool frmPrgV::guarded(const std::function<void()>& step, const QString& errorPrefix)
{
    try {
        step();
        return true;
    } catch (const NuvexError& e) {
        m_s.dialogs->message(
            errorMessage(errorPrefix.isEmpty() ? tx("Error") : errorPrefix, e), Icon::Exclamation);
        applyFileState();
    } catch (const ProgramEnd&) {
        m_s.file.close();
        QCoreApplication::exit(1);
    }
    return false;
}

} // namespace nuvex::gui
