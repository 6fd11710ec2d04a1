// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the window tests share: a main with the attribute Qt WebEngine needs, finding
// controls by name, clicks that land where Qt expects them, and answering modal boxes
// (a test fails instead of hanging when one appears unasked).
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QMessageBox>
#include <QPointer>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <vector>

namespace guitest {

template <typename T> T* child(QObject* parent, const char* name)
{
    T* found = parent->findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no %s named %s", T::staticMetaObject.className(), name);
    return found;
}

// Radio buttons stretched by a layout ignore clicks beside their label: click the indicator.
inline void clickOption(QRadioButton* option)
{
    QStyleOptionButton styleOption;
    styleOption.initFrom(option);
    const QRect indicator =
        option->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &styleOption, option);
    QTest::mouseClick(option, Qt::LeftButton, {}, indicator.center());
}

// What a modal message box said before it was answered.
struct Answered {
    bool seen = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Arms a poll that answers the next modal widget: a message box is accepted with its
// default button, or answered with `button` where it has one; another dialog is handed
// to `handle`.
class ModalAnswerer {
  public:
    explicit ModalAnswerer(std::function<void(QWidget*)> handle = {},
                           QMessageBox::StandardButton button = QMessageBox::NoButton)
        : m_handle(std::move(handle)), m_button(button)
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start();
        ++armedCount();
    }
    ~ModalAnswerer() { --armedCount(); }
    ModalAnswerer(const ModalAnswerer&) = delete;
    ModalAnswerer& operator=(const ModalAnswerer&) = delete;

    static int armed() { return armedCount(); }

    const Answered& answered() const { return m_answered; }

    bool waitAnswered(int timeoutMs = 5000)
    {
        return QTest::qWaitFor([this] { return m_answered.seen; }, timeoutMs);
    }

  private:
    friend class ModalSequence;
    static int& armedCount()
    {
        static int count = 0;
        return count;
    }

    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || m_answered.seen)
            return;
        m_answered.seen = true;
        m_timer.stop();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            m_answered.title = box->windowTitle();
            m_answered.text = box->text();
            m_answered.icon = box->icon();
            if (QAbstractButton* chosen = box->button(m_button))
                chosen->click();
            else
                box->accept();
        } else if (m_handle) {
            m_handle(modal);
        } else {
            modal->close();
        }
    }

    std::function<void(QWidget*)> m_handle;
    QMessageBox::StandardButton m_button;
    QTimer m_timer;
    Answered m_answered;
};

// Runs `action` (which is expected to open a modal box), answers the box and returns
// what it said.
inline Answered answerModal(const std::function<void()>& action, std::function<void(QWidget*)> handle = {})
{
    ModalAnswerer answerer(std::move(handle));
    action();
    answerer.waitAnswered();
    return answerer.answered();
}

// Answers modal widgets that come one after another, each by its own step; a message box's
// text is kept. Done once every step has run.
class ModalSequence {
  public:
    explicit ModalSequence(std::vector<std::function<void(QWidget*)>> steps) : m_steps(std::move(steps))
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start();
        ++ModalAnswerer::armedCount();
    }
    ~ModalSequence() { --ModalAnswerer::armedCount(); }
    ModalSequence(const ModalSequence&) = delete;
    ModalSequence& operator=(const ModalSequence&) = delete;

    bool done() const { return m_next == m_steps.size(); }
    bool waitDone(int timeoutMs = 5000)
    {
        return QTest::qWaitFor([this] { return done() && !m_busy; }, timeoutMs);
    }
    // What each message box answered so far said.
    const QList<Answered>& messages() const { return m_messages; }

    // A step that clicks `button` of a message box.
    static std::function<void(QWidget*)> click(QMessageBox::StandardButton button)
    {
        return [button](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (box && box->button(button))
                box->button(button)->click();
            else
                modal->close();
        };
    }

  private:
    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (m_busy || done() || !modal || modal == m_last.data())
            return;
        m_busy = true;
        m_last = modal;
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            m_messages << Answered{true, box->windowTitle(), box->text(), box->icon()};
        m_steps[m_next++](modal);
        m_busy = false;
    }

    std::vector<std::function<void(QWidget*)>> m_steps;
    std::size_t m_next = 0;
    bool m_busy = false;
    QPointer<QWidget> m_last;
    QList<Answered> m_messages;
    QTimer m_timer;
};

// Runs `action` (which is expected to ask a question), answers it with `button` and returns
// what it said.
inline Answered answerQuestion(const std::function<void()>& action, QMessageBox::StandardButton button)
{
    ModalAnswerer answerer({}, button);
    action();
    answerer.waitAnswered();
    return answerer.answered();
}

// Answers a save dialog's question whether to replace an existing file with Yes.
class ReplaceAnswerer {
  public:
    ReplaceAnswerer()
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                if (QAbstractButton* yes = box->button(QMessageBox::Yes)) {
                    m_timer.stop();
                    yes->click();
                }
        });
        m_timer.start();
    }

  private:
    QTimer m_timer;
};

// Closes a modal box that appears while no ModalAnswerer is armed and remembers its
// text, so a test can fail on it instead of hanging in the box's event loop.
class UnexpectedModalGuard {
  public:
    UnexpectedModalGuard()
    {
        m_timer.setInterval(50);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || ModalAnswerer::armed() > 0)
                return;
            auto* box = qobject_cast<QMessageBox*>(modal);
            m_seen += modal->windowTitle() + QStringLiteral(": ") + (box ? box->text() : QString()) + '\n';
            modal->close();
        });
        m_timer.start();
    }
    QString takeSeen() { return std::exchange(m_seen, {}); }

  private:
    QTimer m_timer;
    QString m_seen;
};

// The visible captions of `window` that do not fit the room they were given.
inline QStringList clippedCaptions(QWidget* window)
{
    QStringList clipped;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty())
            continue;
        const QSize room = label->contentsRect().size();
        const bool fits = label->wordWrap() ? label->heightForWidth(label->width()) <= label->height()
                                            : label->sizeHint().width() <= label->width() + 1;
        if (!fits)
            clipped << QString("%1 '%2' in %3x%4")
                           .arg(label->objectName(), label->text())
                           .arg(room.width())
                           .arg(room.height());
    }
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (!button->isVisible() || button->text().isEmpty())
            continue;
        if (button->sizeHint().width() > button->width() + 1 ||
            button->sizeHint().height() > button->height() + 1)
            clipped << QString("%1 '%2'").arg(button->objectName(), button->text());
    }
    for (QGroupBox* frame : window->findChildren<QGroupBox*>()) {
        if (!frame->isVisible() || frame->title().isEmpty())
            continue;
        if (frame->fontMetrics().horizontalAdvance(frame->title()) > frame->width())
            clipped << QString("%1 '%2'").arg(frame->objectName(), frame->title());
    }
    return clipped;
}

// Where each named control of `window` that is shown stands and how large it is, in the
// window's coordinates; what a relabelling must not change.
inline QMap<QString, QRect> controlPlaces(QWidget* window)
{
    QMap<QString, QRect> places;
    for (QWidget* control : window->findChildren<QWidget*>())
        if (control->isVisible() && !control->objectName().isEmpty())
            places[control->objectName()] = QRect(control->mapTo(window, QPoint()), control->size());
    return places;
}

// The controls of `after` that stand elsewhere or have another size than in `before`.
inline QStringList movedControls(const QMap<QString, QRect>& before, const QMap<QString, QRect>& after)
{
    QStringList moved;
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (after.value(it.key()) != it.value())
            moved << QString("%1 %2,%3 %4x%5 -> %6,%7 %8x%9")
                         .arg(it.key())
                         .arg(it.value().x())
                         .arg(it.value().y())
                         .arg(it.value().width())
                         .arg(it.value().height())
                         .arg(after.value(it.key()).x())
                         .arg(after.value(it.key()).y())
                         .arg(after.value(it.key()).width())
                         .arg(after.value(it.key()).height());
    return moved;
}

// Shows a test's window and waits until it is active: offscreen it is at once, under Xvfb
// (no window manager) only when asked, and focus handlers run only in an active window.
inline bool showActive(QWidget* window)
{
    window->show();
    // Asked again until it takes: without a window manager an activation asked for before
    // the window is mapped is lost, and a loaded X server can take seconds to map it.
    for (int attempt = 0; attempt < 100; ++attempt) {
        window->activateWindow();
        if (QTest::qWaitForWindowActive(window, 200))
            return true;
    }
    return false;
}

} // namespace guitest
