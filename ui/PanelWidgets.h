#pragma once

#include "FieldWidgets.h"
#include "PanelModel.h"

#include <QObject>

#include <functional>
#include <vector>

class QEvent;
class QWidget;

namespace rsx {

// The six tab pages' widgets as a mirror of the panel model. A person's
// change of a widget goes to the model, whose rules run there; the model
// reports the controls that changed and the widgets follow with their
// signals blocked, so that no rule runs twice.
class PanelWidgets : public QObject {
    Q_OBJECT

public:
    PanelWidgets(const PanelForm &form, PanelModel &panel, QObject *parent = nullptr);

    // Every widget set from the model (at start-up).
    void mirrorAll();
    // After each change of the panel, once the widgets show it.
    void setChangeHandler(std::function<void()> handler) { m_changed = std::move(handler); }
    void setFocusDrawHandler(std::function<void()> handler) { m_focusDraw = std::move(handler); }

    // The widgets it works on, for the window's other users of the panel.
    const PanelForm &form() const { return m_form; }
    const FieldWidgetMap &fields() const { return m_form.fields; }
    // The widget that shows a control; nullptr for none.
    QWidget *widget(const ControlId &id) const;

    // The panel's report, as its document passes it on.
    void panelChanged(const std::vector<ControlId> &changed);
    void focusDrawRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void connectWidgets();
    void mirror(const ControlId &id);
    void showDesignType(const QString &caption);

    PanelForm m_form;
    PanelModel &m_panel;
    std::function<void()> m_changed;
    std::function<void()> m_focusDraw;
    // An arrow key on an option button is being handled, and a rule has
    // asked for the focus on DRAW meanwhile.
    bool m_optionKey = false;
    bool m_focusDrawWaiting = false;
};

} // namespace rsx
