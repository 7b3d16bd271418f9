// The base of every presenter: keeps one widget in step with one component.
#pragma once

#include <QString>

#include "forms/Control.h"

// A presenter belongs to the view, which ends it before the widgets; it then detaches from its
// component. Components outlive the view. A presenter is no QObject: a window may have
// thousands, and each would carry a QObject's private data and a place among the widget's
// children.
template <class Component, class Widget>
class TPresenter : public IPresenter {
public:
    TPresenter(Component& component, Widget* widget) : m_component(component), m_widget(widget) {
        m_widget->setObjectName(QString::fromStdString(component.Name()));
        m_component.SetPresenter(this);
    }
    TPresenter(const TPresenter&) = delete;
    TPresenter& operator=(const TPresenter&) = delete;
    ~TPresenter() override { m_component.SetPresenter(nullptr); }

protected:
    Component& m_component;
    Widget* m_widget;
};

// A control's presenter: the widget takes the control's bounds, then its own state.
template <class Component, class Widget>
class TControlPresenter : public TPresenter<Component, Widget> {
public:
    using TPresenter<Component, Widget>::TPresenter;

    void Update() override {
        // Most updates are a new text: the geometry, and Qt's layout work for it, only when the
        // bounds really changed.
        const TBounds& b = this->m_component.Bounds();
        if (!m_placed || b != m_bounds) {
            this->m_widget->setGeometry(b.x, b.y, b.width, b.height);
            m_bounds = b;
            m_placed = true;
        }
        UpdateState();
    }

protected:
    virtual void UpdateState() = 0;

private:
    TBounds m_bounds;
    bool m_placed{false};
};
