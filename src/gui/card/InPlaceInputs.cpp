/*
 * In-place inputs that make their caller wait without a modal dialog. ask() shows the widget,
 * gives it the focus and runs AnswerWait::wait, a nested event loop that ends when answer() is
 * called from a key or click handler. Both widgets take Enter and ESC for themselves, and the list
 * also takes Space, only while a wait runs; otherwise keys reach the base class. Destroying a
 * widget abandons its wait, so a pending question ends as cancelled.
 */
#include "gui/card/InPlaceInputs.h"

#include "core/text/Texts.h"
#include "gui/ui/WindowHelpers.h"

#include <QEventLoop>
#include <QKeyEvent>

namespace nuvex::gui {

InputAnswer AnswerWait::wait()
{
    // The loop lives on wait's stack. m_loop points to it only while exec runs, and that is what
    // isWaiting reports. The count grows before exec, so a caller can tell that a new question has
    // begun.
    QEventLoop loop;
    m_loop = &loop;
    ++m_count;
    m_answer = Cancelled; // a loop ended by the program going down counts as ESC
    loop.exec();
    m_loop = nullptr;
    return m_answer;
}

void AnswerWait::answer(const InputAnswer& a)
{
    // An answer with no wait running is dropped, so a stray click or key after the input has ended
    // changes nothing.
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

InputAnswer InPlaceLineEdit::ask(const QString& proposal, Caret caret, bool emptyIsAnswer)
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
    m_wait.answer(Cancelled);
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
        // Enter on an empty field is swallowed unless the caller allowed it. The comment input
        // passes true so that a comment can be cleared; the other inputs keep waiting.
        if (text().isEmpty() && !m_emptyIsAnswer)
            return;
        m_wait.answer(text());
        return;
    case Qt::Key_Escape: m_wait.answer(Cancelled); return;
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
    // A single click chooses at once; no confirming key is needed.
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { choose(item); });
    hide();
}

InPlaceTypeList::~InPlaceTypeList()
{
    abandon();
}

InputAnswer InPlaceTypeList::ask(const std::vector<LineType>& types, LineType preselected)
{
    clear();
    for (LineType t : types) {
        auto* item = new QListWidgetItem(lineTypeText(t), this);
        // The line type's key is kept in UserRole and becomes the answer text. The cancel entry
        // gets no data, so choose() turns it into Cancelled.
        item->setData(Qt::UserRole, lineTypeKey(t));
        if (t == preselected)
            setCurrentItem(item);
    }
    // The cancel entry carries no letter: choosing it answers nothing.
    new QListWidgetItem(tx("- CANCEL -"), this);
    // When no offered type equals the preselected one, the first row is made current, so Enter and
    // Space always have an item to choose.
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
    m_wait.answer(Cancelled);
}

void InPlaceTypeList::choose(QListWidgetItem* item)
{
    if (!item)
        return;
    const QVariant letter = item->data(Qt::UserRole);
    m_wait.answer(letter.isValid() ? InputAnswer(letter.toString()) : Cancelled);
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
    // Other keys, the arrow keys among them, fall through to the list and only move the highlight.
    case Qt::Key_Space: choose(currentItem()); return;
    case Qt::Key_Escape: m_wait.answer(Cancelled); return;
    default: QListWidget::keyPressEvent(e);
    }
}

} // namespace nuvex::gui
