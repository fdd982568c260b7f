/*
 * Asks the card editor's "save changes?" question with Yes, No, Cancel and Help buttons.
 * askSaveCard disables the editor, shows the dialog, and processes events until an answer appears
 * in s.dialogResult, then returns that answer. Every way the dialog ends goes through answer(),
 * which records only the first result and then removes the dialog. If the dialog disappears
 * without an answer, the result is Cancel.
 */
#include "gui/app/frmSpAb.h"

#include "core/AppState.h"
#include "core/text/Texts.h"
#include "gui/app/Pictures.h"
#include "gui/help/Help.h"
#include "gui/ui/Twips.h"
#include "gui/ui/WindowHelpers.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace nuvex::gui {

namespace {
// All three answers are non-empty, which is what ends askSaveCard's wait loop.
const QString AnswerYes = QStringLiteral(" 6");
const QString AnswerNo = QStringLiteral(" ");
const QString AnswerCancel = QStringLiteral(" 2");
} // namespace

// The dialog has no parent and deletes itself when closed.
frmSpAb::frmSpAb(AppState& s, QWidget* editor)
    : QDialog(nullptr)
    , m_s(s)
    , m_editor(editor)
{
    setObjectName(QStringLiteral("frmSpAb"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tx("Nuvex-Save Changes ?"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFont(shellFont());
    setFixedSize(twipsRect(this, 0, 0, 5400, 2160).size());

    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("Anzeige1"));
    image->setGeometry(rect());
    image->setPixmap(panelBackground(size()));
    showBackground(image);

    auto* lbl1 = new QLabel(tx("Card has changed. "), this);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    lbl1->setGeometry(twipsRect(this, 360, 300, 4680, 300));
    auto* lbl2 = new QLabel(tx("Save card like this ?"), this);
    lbl2->setObjectName(QStringLiteral("lbl2"));
    lbl2->setGeometry(twipsRect(this, 360, 660, 4680, 300));
    QFont bold = lbl2->font();
    bold.setBold(true);
    lbl2->setFont(bold);

    const struct {
        const char* name;
        QString text;
        double left;
    } buttons[] = {
        {"cmdJa", tx("Yes"), 360},
        {"cmdNein", tx("No"), 1560},
        {"cmdAbb", tx("Cancel"), 2760},
        {"cmdH", tx("Help"), 3960},
    };
    QPushButton* made[4];
    for (int i = 0; i < 4; ++i) {
        made[i] = new QPushButton(buttons[i].text, this);
        made[i]->setObjectName(QLatin1String(buttons[i].name));
        made[i]->setGeometry(twipsRect(this, buttons[i].left, 1380, 1080, 375));
        // Buttons are not auto-default, so Enter always triggers the default, Yes, whichever
        // button has focus.
        made[i]->setAutoDefault(false);
    }
    made[0]->setDefault(true);
    connect(made[0], &QPushButton::clicked, this, [this] { answer(AnswerYes); });
    connect(made[1], &QPushButton::clicked, this, [this] { answer(AnswerNo); });
    connect(made[2], &QPushButton::clicked, this, [this] { answer(AnswerCancel); });
    connect(made[3], &QPushButton::clicked, this, [this] { showHelp(m_s, QStringLiteral("7"), this); });
    placeWindow(this);
}

// m_answered makes later calls, from closeEvent or reject during teardown, do nothing. The editor
// is re-enabled before the dialog hides.
void frmSpAb::answer(const QString& result)
{
    if (m_answered)
        return;
    m_answered = true;
    m_s.dialogResult = result;
    if (m_editor)
        m_editor->setEnabled(true);
    hide();
    deleteLater();
}

// Esc counts as Cancel.
void frmSpAb::reject()
{
    answer(AnswerCancel);
}

void frmSpAb::closeEvent(QCloseEvent* e)
{
    // Close box and Alt+F4 count as Cancel, so the waiting editor always gets an answer.
    answer(AnswerCancel);
    e->accept();
}

// F1 opens the same help topic as the Help button.
void frmSpAb::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1) {
        showHelp(m_s, QStringLiteral("7"), this);
        return;
    }
    QDialog::keyPressEvent(e);
}

QString askSaveCard(AppState& s, QWidget* editorWindow)
{
    // The editor may be gone by the time the answer comes.
    const QPointer<QWidget> editor(editorWindow);
    s.dialogResult.clear();
    if (editor)
        editor->setEnabled(false);
    QPointer<frmSpAb> dlg = new frmSpAb(s, editor);
    dlg->show();
    dlg->raise();
    dlg->activateWindow();
    // Window events run while the query waits for its answer.
    while (s.dialogResult.isEmpty() && dlg && dlg->isVisible())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (s.dialogResult.isEmpty())
        s.dialogResult = AnswerCancel;
    if (editor)
        editor->setEnabled(true);
    return s.dialogResult;
}

} // namespace nuvex::gui
