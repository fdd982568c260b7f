/*
 * A line edit bound to the analysis until-date in the shared state. It shows the date in blue when
 * it is today and in red otherwise, and turns yellow while it has focus. An entry is parsed and
 * written back on focus loss or on Enter. Up and Down go out as signals, and Enter or ESC moves
 * focus on to m_next.
 */
#include "gui/app/UntilDateField.h"

#include "core/AppState.h"
#include "gui/ui/WindowHelpers.h"

#include <QKeyEvent>

namespace nuvex::gui {

UntilDateField::UntilDateField(AppState& s, QWidget* parent)
    : QLineEdit(parent)
    , m_s(s)
{
    setObjectName(QStringLiteral("txtetd"));
}

void UntilDateField::showDate()
{
    const QDate until = m_s.analysis.until;
    setText(m_s.formats.dateText(until));
    setTextColour(this, until == m_s.today() ? Blue : Red);
}

void UntilDateField::take()
{
    const auto d = m_s.formats.parseDate(text());
    // An unreadable entry beeps and keeps the old date; showDate then rewrites the text either
    // way, so a bad entry never stays in the field.
    if (!d)
        m_s.dialogs->beep();
    else
        m_s.analysis.until = *d;
    showDate();
    // The field stays yellow when focus is still here, for example after Enter with no next field.
    setFieldColour(this, hasFocus() ? Yellow : White);
}

void UntilDateField::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    setFieldColour(this, Yellow);
    // After QLineEdit's own select-all on tab focus: the cursor goes to the end.
    QMetaObject::invokeMethod(this, [this] { end(false); }, Qt::QueuedConnection);
}

void UntilDateField::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    take();
    setFieldColour(this, White);
}

void UntilDateField::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Up: Q_EMIT upPressed(); return;
    case Qt::Key_Down: Q_EMIT downPressed(); return;
    // ESC restores the stored date first, then acts like Enter.
    case Qt::Key_Escape: showDate(); [[fallthrough]];
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Moving focus normally takes the entry through focusOutEvent; the check below covers the
        // cases where focus does not leave.
        if (m_next)
            m_next->setFocus();
        // With nowhere to move to, the entry is still taken now.
        if (hasFocus() || !m_next || !m_next->isEnabled())
            take();
        return;
    default: QLineEdit::keyPressEvent(e);
    }
}

} // namespace nuvex::gui
