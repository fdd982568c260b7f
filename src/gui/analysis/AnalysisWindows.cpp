/*
 * Builds the decoration the analysis windows share: plain frames that let mouse events through, a
 * box frame marked as a shape by a dynamic property, a resize of a control to the width of its
 * caption, and a background label placed beneath its siblings.
 */
#include "gui/analysis/AnalysisWindows.h"

#include "core/AppState.h"
#include "gui/app/Pictures.h"
#include "gui/ui/ProgressBox.h"
#include "gui/ui/QtDialogs.h"
#include "gui/ui/WindowHelpers.h"

#include <QLabel>

namespace nuvex::gui {

QFrame* decorationFrame(QWidget* parent, const char* name, QFrame::Shape shape, const QRect& r)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QLatin1String(name));
    f->setFrameShape(shape);
    f->setFrameShadow(QFrame::Plain);
    f->setGeometry(r);
    // Clicks pass through to whatever lies beneath the decoration.
    f->setAttribute(Qt::WA_TransparentForMouseEvents);
    return f;
}

QFrame* decorationShape(QWidget* parent, const char* name, const QRect& r)
{
    QFrame* f = decorationFrame(parent, name, QFrame::Box, r);
    // The property sets this frame apart from the plain frames made by decorationFrame.
    f->setProperty("nuvexShape", true);
    return f;
}

void fitToCaption(QWidget* control)
{
    // The width comes from the size hint, while the height is kept as laid out.
    control->resize(control->sizeHint().width(), control->height());
}

QLabel* backgroundImage(QWidget* client, bool panel)
{
    auto* image = new QLabel(client);
    image->setObjectName(QStringLiteral("Anzeige1"));
    image->setGeometry(client->rect());
    // Without `panel`, no pixmap is set here, and showBackground decides what appears.
    if (panel)
        image->setPixmap(panelBackground(client->size()));
    showBackground(image);
    // lower() puts the label at the bottom of its siblings, including those created before it.
    image->lower();
    return image;
}

} // namespace nuvex::gui
