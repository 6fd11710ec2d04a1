// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Small pieces of the window toolkit that every window shares: named controls made in one
// way, option buttons that report gaining the keyboard focus, the two looks of a design
// box, blue texts, and the behaviour of secondary windows (Escape, centring, the front).
#pragma once

#include <QLineEdit>
#include <QRadioButton>

#include <functional>
#include <string_view>

class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QWidget;

// An option button whose focus handler runs when it receives the keyboard focus from
// the user: a click while another control has the focus, Tab (which enters a group at its
// selected option), or the arrow keys of its group. Focus coming back with the window (or
// after a menu or a message box) is not the user's move and runs nothing.
class OptionButton : public QRadioButton {
    Q_OBJECT
  public:
    OptionButton(const QString& caption, QWidget* parent = nullptr);

  signals:
    void gotFocus();

  protected:
    void focusInEvent(QFocusEvent* event) override;
};

QString qt(std::string_view text);

// Controls under the names the program gives them.
QLabel* makeLabel(const QString& objectName, const QString& caption);
QGroupBox* makeFrame(const QString& objectName, const QString& caption = {});
QPushButton* makeButton(const QString& objectName, const QString& caption);
OptionButton* makeOption(const QString& objectName, const QString& caption);
// An input box as the design tabs have them: centred text, blue.
QLineEdit* makeBox(const QString& objectName, const QString& text, QWidget* parent = nullptr);
// A soil box (bold, button face) and an output box (grey, disabled).
void makeSoilBox(QLineEdit* box);
void makeOutputBox(QLineEdit* box);
// A label and its box on one row; the label names the box for assistive technology.
void addRow(QGridLayout* grid, int row, QLabel* label, QLineEdit* box);

// A grey (button-face) box is an output; an enabled box with the window background is
// an input. Only the background is changed here; enabling is the caller's step.
void setButtonFaceBackground(QLineEdit* box);
void setWindowBackground(QLineEdit* box);
// What a calculation leaves its result box: enabled, window background, the text.
void showResult(QLineEdit* box, const QString& text);
// A box that shows a result reads as one: bold text, and both of its backgrounds (button face
// before a result, the window's with one) tinted towards the highlight, so that it stands apart
// from the inputs in either state. A box that is an input in another mode is unmarked there.
void markResult(QLineEdit* box, bool result);
bool isResult(const QLineEdit* box);
QColor resultBackground(bool shown);

// A box whose value is refused, marked where it stands: a red frame, and the reason in
// `message` under it (its accessible description too). Cleared, the frame and the reason go.
// A refusal label is hidden until it has a reason to give.
QLabel* makeRefusalLabel(const QString& objectName);
void showRefusedBox(QLineEdit* box, QLabel* message, const QString& reason);
void clearRefusedBox(QLineEdit* box, QLabel* message);
// Whether a box is marked as refused.
bool isRefusedBox(const QLineEdit* box);

// Blue texts for labels, frame captions, option captions and box texts below `widget`.
void useBlueTexts(QWidget* widget);

// A page that scrolls rather than squeeze its captions when large fonts or a high scale
// factor make it taller than the screen allows. It asks for the page's whole size.
QScrollArea* scrollable(QWidget* page);
// The same for a group of a tab (a page of a tab widget): the group is kept as tall as its
// height for the width it has once a scroll bar takes its room, so that a caption that wraps
// onto one more line there is never cut.
QScrollArea* scrollableGroup(QWidget* page);

// Shows a main window at its start size, centred: the size it asks for, within 95 % of the
// screen, then taller where a page's captions wrap onto more lines at that width, so that
// no page scrolls while the screen has room.
void showAtStartSize(QWidget* window);

// Makes a window as tall as its wrapped texts need at its width (a top-level layout leaves
// word-wrapped labels short); never shorter.
void fitHeightToWidth(QWidget* window);

// Tab order through `widgets` in turn.
void chainTabOrder(const QList<QWidget*>& widgets);

// Escape does what the window's close box does.
void closeOnEscape(QWidget* window);
// Escape runs `action` instead (e.g. hiding the window).
void onEscape(QWidget* window, std::function<void()> action);
// Moves a window's frame to the centre of its screen.
void centreOnScreen(QWidget* window);
// Moves a window's frame beside `owner`'s, right of it or else left of it, so that it stands
// beside the window it came from rather than over it; where the screen has room for neither,
// to the side with more room, kept on the screen, and then moved as little as it takes to
// leave the owner's controls marked with keepUncovered uncovered, where the screen has room.
void placeBeside(QWidget* window, const QWidget* owner);
// Moves a window's frame next to `anchor` (the button that opened it): under it, or above it
// where there is no room below, kept on the screen and off `anchor` and the controls of its
// window marked with keepUncovered.
void placeNextTo(QWidget* window, const QWidget* anchor);
// Marks a control that the windows a window opens are never to cover (its Calculate buttons).
void keepUncovered(QWidget* control);
// Shows a window that may be hidden or behind others, and gives it the focus.
void bringToFront(QWidget* window);
