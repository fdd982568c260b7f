#pragma once

#include "render/ProgressBar.h"

#include <QWidget>

namespace nuvex::gui {

// The picture box a long run paints its progress into.
class ProgressBox : public QWidget {
    Q_OBJECT
public:
    explicit ProgressBox(QWidget* parent = nullptr);

    // Keeps the fraction and repaints at once; a fraction outside 0..1 leaves the box as it was.
    // A text, when given, stands in for the percent figure until the next call.
    void setFraction(double fraction, const QString& text = {});
    double fraction() const { return m_fraction; }
    QString text() const { return m_text; }
    void clear();

    render::ProgressStyle style;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    double m_fraction = -1.0; // nothing painted yet
    QString m_text;
};

} // namespace nuvex::gui
