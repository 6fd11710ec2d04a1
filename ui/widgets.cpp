#include "ui/widgets.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPalette>

OptionButton::OptionButton(const QString& caption, QWidget* parent) : QRadioButton(caption, parent)
{
    // Tab enters a group at its selected option only, as the arrow keys then move
    // within it; a click still gives any option the focus.
    setFocusPolicy(Qt::ClickFocus);
    connect(this, &QAbstractButton::toggled, this,
            [this](bool checked) { setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus); });
}

void OptionButton::focusInEvent(QFocusEvent* event)
{
    QRadioButton::focusInEvent(event);
    switch (event->reason()) {
    case Qt::MouseFocusReason:
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason: // the arrow keys of the group
        emit gotFocus();
        break;
    default:
        break;
    }
}

namespace {

void setBackground(QLineEdit* box, QPalette::ColorRole from)
{
    // Only Base is the box's own; texts keep coming from the frame it stands in.
    QPalette palette;
    palette.setResolveMask(0);
    const QColor colour = QApplication::palette().color(from);
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, colour);
    box->setPalette(palette);
}

} // namespace

void setButtonFaceBackground(QLineEdit* box)
{
    setBackground(box, QPalette::Button);
}

void setWindowBackground(QLineEdit* box)
{
    setBackground(box, QPalette::Base);
}

void useBlueTexts(QWidget* widget)
{
    QPalette palette = widget->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, Qt::blue);
        palette.setColor(group, QPalette::Text, Qt::blue);
    }
    widget->setPalette(palette);
}

QLineEdit* makeBox(const QString& objectName, const QString& text, QWidget* parent)
{
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(objectName);
    box->setAlignment(Qt::AlignCenter);
    setWindowBackground(box);
    // Room for any number the program shows (" .02952756", "-1.234567E-05"); the rest of
    // the row goes to the caption beside it, so captions wrap less.
    box->setMaximumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("-1.234567E-05")) + 24);
    return box;
}
