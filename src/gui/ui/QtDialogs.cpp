/*
 * Implements the Dialogs interface with Qt message boxes, file dialogs, the override cursor and
 * progress widgets. Every dialog takes its parent from parentWindow, which tries the active modal
 * widget, the active window, the most recently activated window that RecentWindows keeps, and then
 * m_parent, taking the first that can carry a dialog. Progress goes to an optional ProgressBox and
 * label set by setProgressTarget, and processes events so a Cancel click arrives. Each dialog
 * pushes an arrow cursor over any busy cursor and pops it afterwards.
 */
#include "gui/ui/QtDialogs.h"

#include "core/AppState.h"
#include "gui/ui/ProgressBox.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <cstdlib>

namespace nuvex::gui {

namespace {

const QString ProgramTitle = QStringLiteral("Nuvex");

// Icon::None, or any value not listed, maps to NoIcon.
QMessageBox::Icon qtIcon(Icon icon)
{
    switch (icon) {
    case Icon::Information: return QMessageBox::Information;
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton qtButton(Answer a)
{
    switch (a) {
    case Answer::Ok: return QMessageBox::Ok;
    case Answer::Cancel: return QMessageBox::Cancel;
    case Answer::Yes: return QMessageBox::Yes;
    case Answer::No: return QMessageBox::No;
    case Answer::Retry: return QMessageBox::Retry;
    }
    return QMessageBox::NoButton;
}

} // namespace

// Turns "description|pattern" pairs into Qt's "description (patterns);;" form; a trailing part
// without a pattern is dropped. "Portfolio (*.pf)|*.pf|All files|*.*" becomes "Portfolio
// (*.pf);;All files (*)": the first description loses its repeated "(*.pf)", and "*.*" becomes
// "*". Patterns joined by ';' are listed with spaces: "*.a;*.b" gives "(*.a *.b)".
QString qtFileFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString desc = parts[i].trimmed();
        const QString pattern = parts[i + 1].trimmed();
        const QString shown = QLatin1Char('(') + pattern + QLatin1Char(')');
        if (desc.endsWith(shown))
            desc = desc.left(desc.size() - shown.size()).trimmed();
        QStringList patterns;
        for (const QString& p : pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            patterns << (p.trimmed() == QLatin1String("*.*") ? QStringLiteral("*") : p.trimmed());
        out << desc + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return out.join(QStringLiteral(";;"));
}

// A null box or label turns that output off; progress checks each one.
void QtDialogs::setProgressTarget(ProgressBox* box, QLabel* label)
{
    m_box = box;
    m_label = label;
}

namespace {
// A window a dialog can be a child of now: one that is hidden, minimised or disabled would hide or
// disable the dialog with it.
bool canCarryDialog(const QWidget* w)
{
    return w && w->isWindow() && w->isVisible() && w->isEnabled() && !w->isMinimized();
}
} // namespace

RecentWindows::RecentWindows()
{
    // An application-wide filter sees every object's events; without an application instance
    // nothing is recorded and current() finds nothing.
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

QWidget* RecentWindows::current() const
{
    // The list is ordered most recent first; entries of destroyed windows are null and fail
    // canCarryDialog.
    for (const QPointer<QWidget>& w : m_windows)
        if (canCarryDialog(w))
            return w;
    return nullptr;
}

bool RecentWindows::eventFilter(QObject* watched, QEvent* e)
{
    // The filter always returns false, so every event still reaches its target.
    if (e->type() != QEvent::WindowActivate || !watched->isWidgetType())
        return false;
    auto* w = static_cast<QWidget*>(watched);
    // Message boxes and file dialogs are shown over a window, never the window others belong to.
    if (!w->isWindow() || qobject_cast<QMessageBox*>(w) || qobject_cast<QFileDialog*>(w))
        return false;
    // Stale entries and w's earlier place are removed before w goes to the front, so each window
    // appears once.
    std::erase_if(m_windows, [w](const QPointer<QWidget>& p) { return !p || p == w; });
    m_windows.insert(m_windows.begin(), w);
    return false;
}

QWidget* QtDialogs::parentWindow() const
{
    // A modal widget is preferred so a new dialog never lands behind it; the remembered and stored
    // windows cover moments when the application has no active window.
    for (QWidget* w : {QApplication::activeModalWidget(), QApplication::activeWindow(), m_recent.current(),
             static_cast<QWidget*>(m_parent)})
        if (canCarryDialog(w))
            return w;
    return nullptr;
}

void QtDialogs::message(const QString& text, Icon icon, const QString& caption)
{
    // An empty caption gets the program title.
    QMessageBox box(
        qtIcon(icon), caption.isEmpty() ? ProgramTitle : caption, text, QMessageBox::Ok, parentWindow());
    // A message is answered even while the hourglass is up.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    box.exec();
    QApplication::restoreOverrideCursor();
}

Answer QtDialogs::ask(const QString& text, Buttons buttons, Icon icon, Answer preselected)
{
    return askWithLabels(text, buttons, {}, icon, preselected);
}

Answer QtDialogs::askWithLabels(
    const QString& text, Buttons buttons, const QStringList& labels, Icon icon, Answer preselected)
{
    QList<Answer> answers;
    switch (buttons) {
    case Buttons::Ok: answers = {Answer::Ok}; break;
    case Buttons::OkCancel: answers = {Answer::Ok, Answer::Cancel}; break;
    case Buttons::YesNo: answers = {Answer::Yes, Answer::No}; break;
    case Buttons::RetryCancel: answers = {Answer::Retry, Answer::Cancel}; break;
    case Buttons::YesNoCancel: answers = {Answer::Yes, Answer::No, Answer::Cancel}; break;
    }
    QMessageBox::StandardButtons set;
    for (Answer a : answers)
        set |= qtButton(a);
    QMessageBox box(qtIcon(icon), ProgramTitle, text, set, parentWindow());
    // Labels rename buttons in the order of answers; extras are ignored. YesNoCancel with two
    // labels renames Yes and No and leaves Cancel.
    for (int i = 0; i < labels.size() && i < answers.size(); ++i)
        box.button(qtButton(answers[i]))->setText(labels[i]);
    // A preselected answer not among the buttons falls back to the first button.
    box.setDefaultButton(qtButton(answers.contains(preselected) ? preselected : answers.first()));
    // ESC and the close box choose the last button (Cancel or No), never a destructive one.
    box.setEscapeButton(qtButton(answers.last()));
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int r = box.exec();
    QApplication::restoreOverrideCursor();
    // exec returns the pressed standard button; a value matching none maps to the last answer, as
    // Escape does.
    for (Answer a : answers)
        if (r == qtButton(a))
            return a;
    return answers.last();
}

void QtDialogs::beep()
{
    QApplication::beep();
}

// The count pairs each busy call with one restore; a false call at zero is ignored, so it never
// pops a cursor pushed elsewhere.
void QtDialogs::setBusy(bool busy)
{
    if (busy) {
        ++m_busy;
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (m_busy > 0) {
        --m_busy;
        QApplication::restoreOverrideCursor();
    }
}

// Only the fraction goes to the box here; the text goes to the label. progressWithText puts its
// text in both.
void QtDialogs::progress(double fraction, const QString& text)
{
    if (m_box)
        m_box->setFraction(fraction);
    if (m_label)
        m_label->setText(text);
    // Lets a Cancel click through; the run checks for it after this call.
    QCoreApplication::processEvents();
}

void QtDialogs::progressWithText(double fraction, const QString& boxText)
{
    if (m_box)
        m_box->setFraction(fraction, boxText);
    if (m_label)
        m_label->setText(boxText);
    QCoreApplication::processEvents();
}

QString QtDialogs::chooseFile(
    FileChoice mode, const QString& title, const QString& filter, const QString& start)
{
    QFileDialog dlg(parentWindow(), title);
    dlg.setNameFilter(qtFileFilter(filter));
    if (mode == FileChoice::Save) {
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setFileMode(QFileDialog::AnyFile);
        // The caller refuses an existing file itself.
        dlg.setOption(QFileDialog::DontConfirmOverwrite);
        // A default suffix is set only when the first pattern is one "*.ext": "*.pf" gives "pf",
        // while "*.pf;*.bak" and "*.*" contain a second '*' and give none.
        const QString first = filter.section(QLatin1Char('|'), 1, 1);
        if (first.startsWith(QLatin1String("*.")) && first.indexOf(QLatin1Char('*'), 1) < 0)
            dlg.setDefaultSuffix(first.mid(2));
    } else {
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        dlg.setFileMode(QFileDialog::ExistingFile);
        dlg.setOption(QFileDialog::ReadOnly);
    }
    // An existing folder is only opened; any other non-empty start is split into a folder and a
    // proposed name; an empty start keeps the dialog's default.
    if (const QFileInfo fi(start); fi.isDir()) {
        // A folder to start in, not a name to propose.
        dlg.setDirectory(fi.absoluteFilePath());
    } else if (!start.isEmpty()) {
        dlg.setDirectory(fi.absolutePath());
        dlg.selectFile(fi.fileName());
    }
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const bool ok = dlg.exec() == QDialog::Accepted;
    QApplication::restoreOverrideCursor();
    // A cancelled dialog, or one with nothing selected, returns an empty string.
    if (!ok || dlg.selectedFiles().isEmpty())
        return {};
    return dlg.selectedFiles().first();
}

void QtDialogs::endProgram()
{
    // A callback, when set, replaces the process exit.
    if (m_end) {
        m_end();
        return;
    }
    std::exit(1);
}

void setRunProgressBox(AppState& s, ProgressBox* box)
{
    // Only a QtDialogs gets the box; any other Dialogs, such as a test script, is left untouched.
    if (auto* d = dynamic_cast<QtDialogs*>(s.dialogs))
        d->setProgressTarget(box);
}

} // namespace nuvex::gui
