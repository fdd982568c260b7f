/*
 * Builds the fixed-size title and info window: a background picture over the whole window, a
 * sunken panel on it, three centred text lines for the product word, subtitle and version, a row
 * of four pictures, and an OK button that is shown only when the constructor asks for it. Every
 * position and the window size are given in twips and turned into pixels by twipsRect, so the
 * layout follows the screen's resolution.
 */
#include "gui/app/frmTitel.h"

#include "core/text/Texts.h"
#include "gui/app/Pictures.h"
#include "gui/ui/Twips.h"
#include "gui/ui/WindowHelpers.h"

#include <QLabel>
#include <QPushButton>

namespace nuvex::gui {

namespace {
// Creates a centred label owned by `parent`, starting from the parent's font so that only the size
// and the weight differ from the window's font.
QLabel* label(QWidget* parent, const char* name, const QString& text, const QRect& r, int points, bool bold)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(r);
    l->setAlignment(Qt::AlignCenter);
    QFont f = l->font();
    f.setPointSize(points);
    f.setBold(bold);
    l->setFont(f);
    return l;
}
} // namespace

frmTitel::frmTitel(bool withOkButton, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTitel"));
    setWindowTitle(tx("Nuvex-Info"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFont(shellFont());
    // 6000 by 4200 twips. The window cannot be resized because every child below sits at fixed
    // twip coordinates inside it.
    setFixedSize(twipsRect(this, 0, 0, 6000, 4200).size());

    m_anzeige1 = new QLabel(this);
    m_anzeige1->setObjectName(QStringLiteral("Anzeige1"));
    m_anzeige1->setGeometry(rect());
    // This comes after setFixedSize so that rect() and size() already hold the final window size.
    m_anzeige1->setPixmap(panelBackground(size()));
    m_anzeige2 = new QLabel(this);
    m_anzeige2->setObjectName(QStringLiteral("Anzeige2"));
    m_anzeige2->setGeometry(twipsRect(this, 240, 240, 5520, 3000));
    m_anzeige2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_anzeige2->setPixmap(panelBackground(m_anzeige2->size()));
    showBackground(m_anzeige1);
    showBackground(m_anzeige2);

    label(this, "lbl2", productWord(), twipsRect(this, 360, 360, 5280, 840), 26, true);
    label(this, "lbl1", tx("Portfolio Manager"), twipsRect(this, 360, 1260, 5280, 360), 12, true);
    label(this, "lbl3", tx("Version ") + QString::fromLatin1(ProgramVersion),
        twipsRect(this, 360, 1620, 5280, 300), 9, false);

    const Picture pictures[] = {Picture::Pie, Picture::Bars, Picture::Curve, Picture::Card};
    // Each picture is 720 twips wide, and they start 1080 apart from 1020. The last one starts at
    // 1020 + 3 * 1080 = 4260 and ends at 4980, leaving 1020 free on each side of the 6000-twip
    // window.
    for (int i = 0; i < 4; ++i) {
        auto* im = new QLabel(this);
        im->setObjectName(QStringLiteral("Im%1").arg(i + 1));
        im->setGeometry(twipsRect(this, 1020 + i * 1080, 2160, 720, 720));
        im->setPixmap(shellPicture(pictures[i], im->width()));
    }

    m_cmdStart = new QPushButton(tx("OK"), this);
    m_cmdStart->setObjectName(QStringLiteral("cmdStart"));
    m_cmdStart->setGeometry(twipsRect(this, 2400, 3480, 1200, 375));
    m_cmdStart->setDefault(true);
    // Hidden, the button still exists; the window is then ended only by its close box.
    m_cmdStart->setVisible(withOkButton);
    // The close box acts like OK: both simply close the window.
    connect(m_cmdStart, &QPushButton::clicked, this, &QDialog::accept);
    placeWindow(this);
}

} // namespace nuvex::gui
