#pragma once

#include "Form1.h"
#include "ScriptedDialogs.h"

#include "ui_Form1.h"

#include <QTest>

namespace rsxtest {

// The real main window, shown and active on the offscreen platform, with the
// scripted dialogs in place.
struct WindowFixture {
    ScriptedDialogs dialogs;
    rsx::Form1 form;
    Ui::Form1 &ui = form.testUi();

    WindowFixture()
    {
        form.setDialogs(&dialogs);
        form.show();
        form.activateWindow();
        if (!QTest::qWaitForWindowActive(&form))
            QTest::qFail("the main window did not become active", __FILE__, __LINE__);
    }
    WindowFixture(const WindowFixture &) = delete;
    WindowFixture &operator=(const WindowFixture &) = delete;

    QWidget *focus() const { return form.focusWidget(); }
    // Moves the focus away from DRAW, to see whether a handler brings it back.
    void focusElsewhere() { ui.randomButton->setFocus(); }
};

} // namespace rsxtest
