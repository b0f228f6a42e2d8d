// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "spokennames.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QTextDocumentFragment>

namespace {

// The dynamic properties the factory reads; set before the control is first read.
constexpr const char *kKind = "spokenKind";
constexpr const char *kWhat = "spokenWhat";
constexpr const char *kUnit = "spokenUnit";
constexpr const char *kKey = "spokenKey";

enum class Kind { Named = 1, LeftOut, Choice, Announcer };

// The text a label or button shows, markup and access-key marks taken away.
QString shownText(const QWidget *widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget)) {
        const bool rich = label->textFormat() == Qt::RichText
            || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
        return rich ? QTextDocumentFragment::fromHtml(label->text()).toPlainText().trimmed()
                    : label->text().trimmed();
    }
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return QString(button->text()).replace(QLatin1String("&&"), QLatin1String("&")).trimmed();
    return {};
}

class SpokenWidget : public QAccessibleWidget
{
public:
    SpokenWidget(QWidget *widget, Kind kind)
        : QAccessibleWidget(widget, roleOf(widget, kind))
        , m_kind(kind)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        const QString shown = shownText(widget());
        switch (m_kind) {
        case Kind::Named:
            return widget()->property(kWhat).toString() + QLatin1Char(' ') + shown
                + widget()->property(kUnit).toString();
        case Kind::Choice: {
            const QString key = widget()->property(kKey).toString();
            if (key.isEmpty() || shown.isEmpty() || !widget()->isEnabled())
                return shown;
            return key + QStringLiteral(": ") + shown;
        }
        case Kind::LeftOut:
        case Kind::Announcer:
            break;
        }
        return shown;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (m_kind == Kind::LeftOut)
            state.invisible = true;
        if (!available()) {
            state.disabled = true;
            state.focusable = false;
            state.focused = false;
        }
        return state;
    }

    QStringList actionNames() const override
    {
        if (!button())
            return QAccessibleWidget::actionNames();
        // A button read by its text is pressed as Qt's own buttons are.
        QStringList names
            = m_kind == Kind::Choice ? QStringList() : QAccessibleWidget::actionNames();
        if (available() && widget()->isEnabled())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString &actionName) override
    {
        if (!button() || actionName != pressAction())
            return QAccessibleWidget::doAction(actionName);
        // As Qt's own buttons are pressed: shown pressed for a moment, then clicked.
        if (available() && widget()->isEnabled())
            button()->animateClick();
    }

    QStringList keyBindingsForAction(const QString &actionName) const override
    {
        const QString key = widget()->property(kKey).toString();
        if (m_kind == Kind::Choice && actionName == pressAction() && !key.isEmpty())
            return {key};
        return QAccessibleWidget::keyBindingsForAction(actionName);
    }

private:
    QAbstractButton *button() const { return qobject_cast<QAbstractButton *>(widget()); }

    static QAccessible::Role roleOf(QWidget *widget, Kind kind)
    {
        if (kind == Kind::Announcer)
            return QAccessible::Notification;
        if (kind == Kind::Choice || qobject_cast<QAbstractButton *>(widget))
            return QAccessible::Button;
        return QAccessible::StaticText;
    }

    // An empty choice holds no group: nothing a learner would want to press.
    bool available() const
    {
        return m_kind != Kind::Choice || (widget()->isEnabled() && !shownText(widget()).isEmpty());
    }

    Kind m_kind;
};

QAccessibleInterface *spokenInterface(const QString &, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    const int kind = object->property(kKind).toInt();
    if (kind == 0)
        return nullptr;
    return new SpokenWidget(static_cast<QWidget *>(object), Kind(kind));
}

void mark(QWidget *widget, Kind kind)
{
    static const bool installed = [] {
        QAccessible::installFactory(spokenInterface);
        return true;
    }();
    Q_UNUSED(installed);
    if (widget->property(kKind).toInt() == int(kind))
        return;
    widget->setProperty(kKind, int(kind));
    // Qt makes its own interface for a widget as soon as a change of it is told (building the
    // design sets texts); that one goes, so that the next reading makes this one. The window is
    // not shown yet, so no screen reader holds it.
    QAccessibleInterface *made = QAccessible::queryAccessibleInterface(widget);
    if (made && !dynamic_cast<SpokenWidget *>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void tellNameChanged(QWidget *widget)
{
    QAccessibleEvent event(widget, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

} // namespace

namespace SpokenNames {

void nameByText(QWidget *widget, const QString &what, const QString &unit)
{
    widget->setProperty(kWhat, what);
    widget->setProperty(kUnit, unit);
    mark(widget, Kind::Named);
}

void leaveOut(QWidget *widget)
{
    mark(widget, Kind::LeftOut);
}

void setChoiceKey(QAbstractButton *button, const QString &key)
{
    mark(button, Kind::Choice);
    if (button->property(kKey).toString() == key)
        return;
    button->setProperty(kKey, key);
    tellNameChanged(button);
}

void labelUnseen(QWidget *widget, const QString &name)
{
    auto *label = new QLabel(name, widget->parentWidget());
    label->setGeometry(widget->x(), widget->y(), 0, 0); // no size: it covers nothing
    label->setBuddy(widget);
}

void makeAnnouncer(QLabel *label)
{
    mark(label, Kind::Announcer);
}

void announce(QLabel *label, const QString &text)
{
    if (label->text() == text) {
        tellNameChanged(label);
    } else {
        label->setText(text); // QLabel tells of the new name itself
    }
    // Shown anew: screen readers speak a notification that appears.
    QAccessibleEvent shown(label, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

} // namespace SpokenNames
