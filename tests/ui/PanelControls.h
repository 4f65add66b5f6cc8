#pragma once

#include "WindowFixture.h"

#include <QAccessible>
#include <QList>
#include <QWidget>

namespace rsxtest {

// The panel's controls looked up by name and read through Qt's accessibility
// interfaces, for the screen reader tests and the keyboard tests alike.

inline QWidget *control(WindowFixture &w, const QString &name)
{
    auto *found = w.ui.centralWidget->findChild<QWidget *>(name);
    if (!found)
        qWarning("no control %s", qPrintable(name));
    return found;
}

inline QAccessibleInterface *face(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

inline QString name(QObject *object)
{
    return face(object)->text(QAccessible::Name);
}

inline QString description(QObject *object)
{
    return face(object)->text(QAccessible::Description);
}

// The controls that take the focus by Tab, in the order of the window's focus
// chain from the tab strip on, hidden and disabled ones included.
inline QList<QWidget *> tabStops(WindowFixture &w)
{
    QList<QWidget *> stops;
    QWidget *at = w.ui.settingsTabs;
    do {
        if ((at->focusPolicy() & Qt::TabFocus) && w.ui.centralWidget->isAncestorOf(at))
            stops << at;
        at = at->nextInFocusChain();
    } while (at != w.ui.settingsTabs);
    return stops;
}

} // namespace rsxtest
