#pragma once

#include "core/portfolio/CurrentCard.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPointer>

#include <optional>
#include <vector>

class QEventLoop;

namespace nuvex::gui {

// What an in-place input answered: the text entered, or nothing when it was cancelled (ESC, the
// "- CANCEL -" entry, or the wait abandoned). Cancel is no text at all, so nothing a person types
// can be taken for it.
using InputAnswer = std::optional<QString>;
inline constexpr std::nullopt_t Cancelled = std::nullopt;

// Waits in a nested event loop until an input answers; the window stays responsive meanwhile.
class AnswerWait {
public:
    InputAnswer wait();
    void answer(const InputAnswer& a);
    bool isWaiting() const { return m_loop != nullptr; }
    // How many waits have begun: tells one question from the next.
    int count() const { return m_count; }

private:
    QEventLoop* m_loop = nullptr;
    int m_count = 0;
    InputAnswer m_answer;
};

// A text field laid over a grid cell or a label (txtIn, txtT): Enter answers with its text, ESC
// cancels. Enter on an empty field keeps waiting unless `emptyIsAnswer`.
class InPlaceLineEdit : public QLineEdit {
    Q_OBJECT
public:
    enum class Caret { SelectAll, AtEnd };
    InPlaceLineEdit(const QString& objectName, QWidget* parent);
    ~InPlaceLineEdit() override;

    // Shows the field with the proposal, gives it the focus and waits for the answer.
    InputAnswer ask(const QString& proposal, Caret caret, bool emptyIsAnswer = false);
    // Ends a wait as ESC would.
    void abandon();
    bool isWaiting() const { return m_wait.isWaiting(); }
    int asks() const { return m_wait.count(); }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    AnswerWait m_wait;
    bool m_emptyIsAnswer = false;
};

// The drop-down list of line types (combipsdc), shown open over column 1: a click, Enter or Space
// on an entry chooses it; the arrow keys only move the highlight; "- CANCEL -" and ESC cancel.
class InPlaceTypeList : public QListWidget {
    Q_OBJECT
public:
    InPlaceTypeList(const QString& objectName, QWidget* parent);
    ~InPlaceTypeList() override;

    // The input letter of the chosen type in the current language, or Cancelled.
    InputAnswer ask(const std::vector<LineType>& types, LineType preselected);
    void abandon();
    bool isWaiting() const { return m_wait.isWaiting(); }
    int asks() const { return m_wait.count(); }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void choose(QListWidgetItem* item);
    AnswerWait m_wait;
};

} // namespace nuvex::gui
