// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "tbutton.h"

#include "buttonface.h"
#include "dispatch.h"
#include "problem/cp932codec.h"
#include "spokennames.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPushButton>

namespace {

// Enter presses the push button that has the focus, as Return does in the forms teachers know;
// Qt does it only for a window's default button and in dialogs.
class EnterPresses : public QObject
{
public:
    // Parented to the button, so Qt deletes the filter together with it and nothing else has to
    // own it.
    explicit EnterPresses(QPushButton *button)
        : QObject(button)
        , m_button(button)
    {
        button->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // A default or auto-default button already gets Enter from Qt, so it is left alone here;
        // pressing it here too would click it twice.
        if (event->type() != QEvent::KeyPress || m_button->autoDefault() || m_button->isDefault())
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Keypad Enter carries the keypad modifier, so that flag is masked out; any other
        // modifier, such as Ctrl+Enter, lets the key pass on untouched.
        if (!enter || key->modifiers() & ~Qt::KeypadModifier)
            return false;
        m_button->click();
        // Consuming the key keeps it from reaching the window as well.
        return true;
    }

private:
    QPushButton *m_button;
};

} // namespace

TButton::TButton(QAbstractButton *button)
    : TControl(button)
    , m_caption(encodeCp932(button->text()))
    , m_literalCaption(button->property("literalCaption").toBool())
{
    // The button is the connection's context, so the connection ends when the widget is destroyed.
    QObject::connect(button, &QAbstractButton::clicked, button, [this] {
        if (onClick)
            dispatchEvent(onClick);
    });
    if (auto *pushButton = qobject_cast<QPushButton *>(button)) {
        new EnterPresses(pushButton);
        // A literal caption can be long, so its face is made now and shrinks it to fit.
        if (m_literalCaption)
            face()->setFitsCaption(true);
    }
}

ButtonFace::Fit TButton::captionFit()
{
    return face()->captionFit();
}

ButtonFace *TButton::face()
{
    // Built only on first need, by a key mark or a literal caption; plain buttons never get one.
    if (!m_face)
        m_face = new ButtonFace(button());
    return m_face;
}

QAbstractButton *TButton::button() const
{
    return static_cast<QAbstractButton *>(widget());
}

void TButton::setCaption(const Cp932String &caption)
{
    m_caption = caption;
    QString text = decodeCp932(caption);
    // Doubling stops Qt from taking the next character as an access key: "A&B" becomes "A&&B" and
    // shows as "A&B". m_caption keeps the bytes as given.
    if (m_literalCaption)
        text.replace(QLatin1Char('&'), QLatin1String("&&"));
    button()->setText(text);
}

void TButton::click()
{
    button()->click();
}

void TButton::setKeyMark(const QString &key)
{
    face()->setMark(key);
    SpokenNames::setChoiceKey(button(), key);
}
