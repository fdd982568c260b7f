#pragma once

#include <QWidget>

#include <functional>

class QLineEdit;
class QPushButton;

namespace nuvex::gui {

// The file annotation box (txtfc) with its Edit/Save button (cmdfc). It shows the annotation until
// Edit is clicked; then the box is yellow and editable until Save, ESC, or a move to another
// control (which cancels; switching to another window or a menu keeps the text).
class AnnotationEditor : public QWidget {
    Q_OBJECT
public:
    // save stores the text and returns why it could not, or an empty text when it was stored; it
    // also gets the annotation shown when editing began.
    using Save = std::function<QString(const QString& text, const QString& shownBefore)>;
    AnnotationEditor(QWidget* parent, Save save);

    // Shows text, not editable; enabled says whether there is an annotation to edit at all.
    void showAnnotation(const QString& text, bool enabled);
    bool isEditing() const { return m_state != State::Displaying; }
    void applyTexts();

    QLineEdit* field() const { return m_txtfc; }
    QPushButton* button() const { return m_cmdfc; }

Q_SIGNALS:
    // Saved, or cancelled with ESC: the person is done here.
    void finished(bool saved);
    // Saving was refused with this reason; the box stays in editing.
    void refused(const QString& reason);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    enum class State { Displaying, Armed, Editing };

    void clickButton();
    void save();
    void cancel();
    void display();

    Save m_save;
    State m_state = State::Displaying;
    QString m_shown;
    QLineEdit* m_txtfc = nullptr;
    QPushButton* m_cmdfc = nullptr;
};

} // namespace nuvex::gui
