/*
 * A line edit and a button side by side run a three-state cycle. Displaying shows the stored text
 * read-only. A click arms editing and turns the box yellow, and once the box has focus the state
 * becomes Editing, in which the button saves. Saving goes through the Save callback with the new
 * text and the text shown before; a non-empty answer refuses and keeps editing. ESC in the box, or
 * the button losing focus to another control, goes back to Displaying, which rewrites the box from
 * m_shown.
 */
#include "gui/app/AnnotationEditor.h"

#include "core/portfolio/PortfolioState.h"
#include "core/text/Texts.h"
#include "gui/ui/Twips.h"
#include "gui/ui/WindowHelpers.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace nuvex::gui {

AnnotationEditor::AnnotationEditor(QWidget* parent, Save save)
    : QWidget(parent)
    , m_save(std::move(save))
{
    setObjectName(QStringLiteral("annotationEditor"));
    m_txtfc = new QLineEdit(this);
    m_txtfc->setObjectName(QStringLiteral("txtfc"));
    m_txtfc->setGeometry(twipsRect(this, 0, 0, 6132, 492));
    m_txtfc->setMaxLength(AnnotationLength);
    m_txtfc->setReadOnly(true);
    // The filter sees focus-in and ESC on the box and focus-out on the button; see eventFilter.
    m_txtfc->installEventFilter(this);
    m_cmdfc = new QPushButton(this);
    m_cmdfc->setObjectName(QStringLiteral("cmdfc"));
    m_cmdfc->setGeometry(twipsRect(this, 6120, 0, 1332, 492));
    m_cmdfc->installEventFilter(this);
    connect(m_cmdfc, &QPushButton::clicked, this, [this] { clickButton(); });
    QWidget::setTabOrder(m_txtfc, m_cmdfc);
    // The width runs from x 0 to the button's right edge, so the widget covers both controls.
    resize(m_cmdfc->geometry().right() + 1, m_cmdfc->height());
}

void AnnotationEditor::showAnnotation(const QString& text, bool enabled)
{
    // m_shown is what cancel restores and what save passes as shownBefore.
    m_shown = text;
    m_txtfc->setEnabled(enabled);
    m_cmdfc->setEnabled(enabled);
    display();
}

void AnnotationEditor::applyTexts()
{
    // Only Editing labels the button Save; Armed still reads Edit.
    m_cmdfc->setText(m_state == State::Editing ? tx("Save") : tx("Edit"));
}

void AnnotationEditor::display()
{
    m_state = State::Displaying;
    m_txtfc->setText(m_shown);
    // This puts the cursor at the end without selecting anything.
    m_txtfc->end(false);
    m_txtfc->setReadOnly(true);
    setFieldColour(m_txtfc, White);
    applyTexts();
}

void AnnotationEditor::clickButton()
{
    if (m_state == State::Editing) {
        save();
        return;
    }
    // Armed waits for the box's focus-in in eventFilter before the button turns into Save.
    m_state = State::Armed;
    m_txtfc->setReadOnly(false);
    setFieldColour(m_txtfc, Yellow);
    m_txtfc->setFocus(Qt::OtherFocusReason);
    // Without an active window the box gets no focus event: editing starts anyway.
    if (m_txtfc->hasFocus() && m_state == State::Armed) {
        m_state = State::Editing;
        applyTexts();
    }
}

void AnnotationEditor::save()
{
    const QString problem = m_save(m_txtfc->text(), m_shown);
    if (!problem.isEmpty()) {
        Q_EMIT refused(problem);
        // The state stays Editing and focus goes back to the box, so the person can correct the
        // text.
        m_txtfc->setFocus();
        return;
    }
    // m_shown must change before display(), which rewrites the box from it.
    m_shown = m_txtfc->text();
    display();
    Q_EMIT finished(true);
}

void AnnotationEditor::cancel()
{
    // Typed text is discarded; this emits nothing, and only the ESC path sends finished(false).
    display();
}

bool AnnotationEditor::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == m_txtfc) {
        if (e->type() == QEvent::FocusIn && m_state == State::Armed) {
            m_state = State::Editing;
            applyTexts();
        } else if (e->type() == QEvent::KeyPress && m_state == State::Editing
            && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
            cancel();
            Q_EMIT finished(false);
            // Returning true consumes ESC, so neither the line edit nor the window handles it too.
            return true;
        }
    } else if (watched == m_cmdfc) {
        if (e->type() == QEvent::FocusOut && m_state == State::Editing) {
            const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
            // Losing focus to another window or a popup such as a menu keeps the edit open; any
            // other move cancels it.
            if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason)
                cancel();
        }
    }
    return QWidget::eventFilter(watched, e);
}

} // namespace nuvex::gui
