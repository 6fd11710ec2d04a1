// Small pieces of the window toolkit that the windows share: option buttons that
// report gaining the keyboard focus, and the two looks of a design box.
#pragma once

#include <QLineEdit>
#include <QRadioButton>

class QWidget;

// An option button whose focus handler runs when it receives the keyboard focus from
// the user: a click while another control has the focus, Tab (which enters a group at its
// selected option), or the arrow keys of its group. Focus coming back with the window (or after a menu or a
// message box) is not the user's move and runs nothing.
class OptionButton : public QRadioButton {
    Q_OBJECT
  public:
    OptionButton(const QString& caption, QWidget* parent = nullptr);

  signals:
    void gotFocus();

  protected:
    void focusInEvent(QFocusEvent* event) override;
};

// A grey (button-face) box is an output; an enabled box with the window background is
// an input. Only the background is changed here; enabling is the caller's step.
void setButtonFaceBackground(QLineEdit* box);
void setWindowBackground(QLineEdit* box);

// Blue texts for labels, frame captions, option captions and box texts below `widget`.
void useBlueTexts(QWidget* widget);

// An input box as the design tabs have them: centred text, blue.
QLineEdit* makeBox(const QString& objectName, const QString& text, QWidget* parent = nullptr);
