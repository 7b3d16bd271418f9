// The base of every presenter: keeps one widget in step with one component.
#pragma once

#include <QObject>
#include <QString>

#include "forms/Control.h"

// A presenter is a child of its widget: it goes when the widget goes, and then detaches from its
// component. Components outlive the view.
template <class Component, class Widget>
class TPresenter : public QObject, public IPresenter {
public:
    TPresenter(Component& component, Widget* widget)
        : QObject(widget), m_component(component), m_widget(widget) {
        m_widget->setObjectName(QString::fromStdString(component.Name()));
        m_component.SetPresenter(this);
    }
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
