/*
 * A modal dialog that asks for a new card's title. The constructor builds a fixed-size panel with
 * a background picture, a prompt, a monospace ruler and a yellow input held to TitleLength
 * characters. OK writes the typed text into the shared card state, resets the summary's selected
 * row and accepts. askTitle runs the dialog and returns that stored title.
 */
#include "gui/card/frmNKa.h"

#include "core/AppState.h"
#include "core/card/CardEditing.h"
#include "core/text/Texts.h"
#include "gui/app/Pictures.h"
#include "gui/help/Help.h"
#include "gui/ui/Twips.h"
#include "gui/ui/WindowHelpers.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace nuvex::gui {

frmNKa::frmNKa(AppState& s, QWidget* parent)
    : QDialog(parent)
    , m_s(s)
{
    setObjectName(QStringLiteral("frmNKa"));
    setWindowTitle(tx("Nuvex-Create New Card"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFont(shellFont());
    setFixedSize(twipsRect(this, 0, 0, 5400, 2400).size());

    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("Anzeige1"));
    // Runs after setFixedSize, so rect() and size() already give the final dialog size for the
    // background label and its picture.
    image->setGeometry(rect());
    image->setPixmap(panelBackground(size()));
    showBackground(image);

    QFont fixed(QStringLiteral("Courier New"), 10);
    fixed.setStyleHint(QFont::TypeWriter);
    // The ruler's width is measured in the same fixed font and converted to twips, so the ruler
    // and input widths follow the font's metrics.
    const double rulerWidth = pxToTwips(QFontMetrics(fixed).horizontalAdvance(titleRuler()), logicalDpiX());

    auto* lblNKa = new QLabel(tx("Card title (maximum 26 characters):"), this);
    lblNKa->setObjectName(QStringLiteral("lblNKa"));
    lblNKa->setGeometry(twipsRect(this, 360, 240, 4680, 270));
    auto* ruler = new QLabel(titleRuler(), this);
    ruler->setObjectName(QStringLiteral("lblruler"));
    ruler->setFont(fixed);
    ruler->setGeometry(twipsRect(this, 360 + 45, 600, rulerWidth + 60, 240));

    m_txtNKa = new QLineEdit(this);
    m_txtNKa->setObjectName(QStringLiteral("txtNKa"));
    m_txtNKa->setFont(fixed);
    m_txtNKa->setMaxLength(TitleLength);
    // Starts 45 twips left of the ruler and ends 15 twips past it.
    m_txtNKa->setGeometry(twipsRect(this, 360, 840, rulerWidth + 60 + 60, 330));
    setFieldColour(m_txtNKa, Yellow);

    auto* ok = new QPushButton(tx("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setGeometry(twipsRect(this, 1560, 1560, 1080, 375));
    // As the default button, Enter in the input triggers OK.
    ok->setDefault(true);
    auto* cancel = new QPushButton(tx("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdAbb"));
    cancel->setGeometry(twipsRect(this, 2760, 1560, 1080, 375));
    connect(ok, &QPushButton::clicked, this, [this] {
        // Stored before accept(), because askTitle reads the title back from the state once exec
        // returns.
        m_s.card.cardTitle = m_txtNKa->text();
        m_s.summary.selectedRow = 0;
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    placeWindow(this);
    m_txtNKa->setFocus();
}

QString frmNKa::askTitle(AppState& s, QWidget* parent)
{
    frmNKa dlg(s, parent);
    // Cancel or closing the window rejects; the result is an empty QString and the card title
    // stays unchanged.
    if (dlg.exec() != QDialog::Accepted)
        return {};
    return s.card.cardTitle;
}

} // namespace nuvex::gui
