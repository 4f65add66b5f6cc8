#pragma once

#include "Form1.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <functional>
#include <utility>

namespace rsxtest {

// Calls `action` each time the window lets events through during a run, with
// the number of that moment counted from 1: moment n comes right before the
// test of the stop flag and the drawing of curve n. A posted event that posts
// itself again is handled exactly once per processing of events, so no moment
// is missed or seen twice.
class RunProbe : public QObject {
public:
    RunProbe(rsx::Form1 &form, std::function<void(int)> action)
        : m_form(form), m_action(std::move(action))
    {
        arm();
    }
    int moments = 0;

protected:
    bool event(QEvent *e) override
    {
        if (e->type() != kProbe)
            return QObject::event(e);
        if (m_form.document().isDrawing()) {
            m_action(++moments);
            arm();
        } else if (moments == 0) {
            arm(); // the run has not started yet
        }
        return true;
    }

private:
    static constexpr QEvent::Type kProbe = QEvent::Type(QEvent::User + 17);
    void arm() { QCoreApplication::postEvent(this, new QEvent(kProbe)); }

    rsx::Form1 &m_form;
    std::function<void(int)> m_action;
};

} // namespace rsxtest
