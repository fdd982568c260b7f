#include "gui/help/frmH.h"

#include "core/AppState.h"
#include "core/text/Texts.h"
#include "gui/help/HelpWindows.h"
#include "gui/help/frmHC.h"

#include <QFont>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace nuvex::gui {

namespace {
QPointer<frmH> g_text;

QFont helpFont()
{
    QFont f(QStringLiteral("Courier New"), 9);
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    return f;
}
} // namespace

frmH* frmH::instance()
{
    return g_text.data();
}

frmH* frmH::showText(AppState& s, const QString& body, QWidget* near)
{
    frmH* w = g_text.data();
    if (!w) {
        w = new frmH(s);
        g_text = w;
        placeTopRight(w, near);
        w->show();
        // Once shown the window frame is known: its outer width decides the place.
        placeTopRight(w, near);
    }
    w->m_state = &s;
    QString shown = body;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    w->m_txtH->setPlainText(shown);
    w->m_txtH->moveCursor(QTextCursor::Start);
    if (w->isMinimized())
        w->showNormal();
    w->show();
    w->raise();
    w->activateWindow();
    w->m_txtH->setFocus();
    return w;
}

frmH::frmH(AppState& s)
    : QWidget(nullptr, Qt::Window)
    , m_state(&s)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frmH"));
    setWindowTitle(tx("Nuvex-Help"));

    m_txtH = new QPlainTextEdit(this);
    m_txtH->setObjectName(QStringLiteral("txtH"));
    m_txtH->setFont(helpFont());
    m_txtH->setReadOnly(true);
    m_txtH->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_txtH->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_txtH->installEventFilter(this);
    m_cmdHT = new QPushButton(tx("Help &Topics"), this);
    m_cmdHT->setObjectName(QStringLiteral("cmdHT"));

    // The text takes every change of the window size; the button stays below it.
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_cmdHT);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_txtH, 1);
    layout->addLayout(buttons);

    connect(m_cmdHT, &QPushButton::clicked, this, &frmH::helpTopics);

    // 76 columns of the help font (the bodies are at most 72 wide) and about 30 lines.
    const QFontMetrics fm(m_txtH->font());
    const int textWidth = fm.horizontalAdvance(QString(76, QLatin1Char('M')))
        + m_txtH->verticalScrollBar()->sizeHint().width() + 2 * m_txtH->frameWidth();
    resize(textWidth + layout->contentsMargins().left() + layout->contentsMargins().right(),
        fm.lineSpacing() * 30 + m_cmdHT->sizeHint().height() + 40);
}

void frmH::helpTopics()
{
    AppState& s = *m_state;
    frmHC::open(s, this);
    close();
}

bool frmH::eventFilter(QObject* watched, QEvent* e)
{
    // Read only: typed characters and the Left/Right keys are dropped; Copy goes through, and so do
    // the keys that only move through the text or the focus.
    if (watched == m_txtH && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->matches(QKeySequence::Copy))
            return false;
        if (k->key() == Qt::Key_Left || k->key() == Qt::Key_Right)
            return true;
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab)
            return false;
        if (!k->text().isEmpty())
            return true;
    }
    return QWidget::eventFilter(watched, e);
}

} // namespace nuvex::gui
