#include "gui/card/InPlaceInputs.h"

#include "core/text/Texts.h"
#include "gui/ui/WindowHelpers.h"

#include <QEventLoop>
#include <QKeyEvent>

namespace nuvex::gui {

QString AnswerWait::wait()
{
    QEventLoop loop;
    m_loop = &loop;
    ++m_count;
    m_answer = EscAnswer; // a loop ended by the program going down counts as ESC
    loop.exec();
    m_loop = nullptr;
    return m_answer;
}

void AnswerWait::answer(const QString& a)
{
    if (!m_loop)
        return;
    m_answer = a;
    m_loop->quit();
}

InPlaceLineEdit::InPlaceLineEdit(const QString& objectName, QWidget* parent)
    : QLineEdit(parent)
{
    setObjectName(objectName);
    setFrame(true);
    setFieldColour(this, Yellow);
    hide();
}

InPlaceLineEdit::~InPlaceLineEdit()
{
    abandon();
}

QString InPlaceLineEdit::ask(const QString& proposal, Caret caret, bool emptyIsAnswer)
{
    m_emptyIsAnswer = emptyIsAnswer;
    setText(proposal);
    if (caret == Caret::SelectAll) {
        // Typing replaces the proposal.
        setCursorPosition(0);
        selectAll();
    } else {
        deselect();
        end(false);
    }
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
    return m_wait.wait();
}

void InPlaceLineEdit::abandon()
{
    m_wait.answer(EscAnswer);
}

void InPlaceLineEdit::keyPressEvent(QKeyEvent* e)
{
    if (!isWaiting()) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (text().isEmpty() && !m_emptyIsAnswer)
            return;
        m_wait.answer(text());
        return;
    case Qt::Key_Escape:
        m_wait.answer(EscAnswer);
        return;
    default: QLineEdit::keyPressEvent(e);
    }
}

InPlaceTypeList::InPlaceTypeList(const QString& objectName, QWidget* parent)
    : QListWidget(parent)
{
    setObjectName(objectName);
    setFieldColour(this, Yellow);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { choose(item); });
    hide();
}

InPlaceTypeList::~InPlaceTypeList()
{
    abandon();
}

QString InPlaceTypeList::ask(const std::vector<LineType>& types, LineType preselected)
{
    clear();
    for (LineType t : types) {
        auto* item = new QListWidgetItem(lineTypeText(t), this);
        item->setData(Qt::UserRole, lineTypeKey(t));
        if (t == preselected)
            setCurrentItem(item);
    }
    auto* cancel = new QListWidgetItem(tx("- CANCEL -"), this);
    cancel->setData(Qt::UserRole, EscAnswer);
    if (!currentItem())
        setCurrentRow(0);
    // Wider than its cell when an entry needs it ("- ABBRECHEN -"): no entry is cut.
    const int needed = sizeHintForColumn(0) + 2 * frameWidth() + 2 * spacing() + 4;
    if (width() < needed)
        resize(needed, height());
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
    return m_wait.wait();
}

void InPlaceTypeList::abandon()
{
    m_wait.answer(EscAnswer);
}

void InPlaceTypeList::choose(QListWidgetItem* item)
{
    if (item)
        m_wait.answer(item->data(Qt::UserRole).toString());
}

void InPlaceTypeList::keyPressEvent(QKeyEvent* e)
{
    if (!isWaiting()) {
        QListWidget::keyPressEvent(e);
        return;
    }
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: choose(currentItem()); return;
    case Qt::Key_Escape: m_wait.answer(EscAnswer); return;
    default: QListWidget::keyPressEvent(e);
    }
}

} // namespace nuvex::gui
