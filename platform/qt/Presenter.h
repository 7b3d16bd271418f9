// The base of every presenter: keeps one widget in step with one component.
#pragma once

#include <QString>
#include <QStringView>
#include <string_view>
#include <type_traits>

#include "forms/Control.h"
#include "forms/Presenter.h"
#include "qt/Widgets.h"

namespace platform::qt {

// A presenter belongs to the view, which ends it before the widgets; it then detaches from its
// component. Components outlive the view. A presenter is no QObject, and gives its widget no
// object name: a window may have thousands, and each would carry a QObject's private data, a
// place among the widget's children and a name nothing reads.
template <class Component, class Widget>
class TPresenter : public forms::IPresenter {
public:
    TPresenter(Component& component, Widget* widget) : m_component(component), m_widget(widget) {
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
        // bounds or the direction really changed. In a window laid out right to left (its
        // language is written so) each control keeps its distance from the right edge instead.
        const forms::TBounds& b = this->m_component.Bounds();
        const QWidget* parent = this->m_widget->parentWidget();
        const bool mirrored = parent != nullptr && parent->layoutDirection() == Qt::RightToLeft;
        if (!m_placed || b != m_bounds || mirrored != m_mirrored) {
            this->m_widget->setGeometry(mirrored ? parent->width() - b.x - b.width : b.x, b.y,
                                        b.width, b.height);
            m_bounds = b;
            m_mirrored = mirrored;
            m_placed = true;
        }
        UpdateState();
    }

protected:
    virtual void UpdateState() = 0;

private:
    forms::TBounds m_bounds;
    bool m_mirrored{false};
    bool m_placed{false};
};

// A label's or button's presenter: its marked text takes the language in force when the
// window first shows, and the widget its text from then on.
template <class Component, class Widget>
class TTextControlPresenter : public TControlPresenter<Component, Widget> {
    static_assert(std::is_base_of_v<TFixedLanguage, Widget>,
                  "a text control's widget derives from TFixedLanguage (qt/Widgets.h), which "
                  "keeps the language of its text for screen readers");

public:
    using TControlPresenter<Component, Widget>::TControlPresenter;
    void Update() override {
        TControlPresenter<Component, Widget>::Update();
        // The hint is the tooltip, which Qt also tells assistive technology as the description.
        // Compared with what the widget holds: a window of thousands of labels keeps no copies,
        // and asks Qt nothing for the many that never had a hint.
        const QStringView hint = View(this->m_component.Hint());
        if ((m_hasTip || !hint.isEmpty()) && hint != this->m_widget->toolTip()) {
            this->m_widget->setToolTip(hint.toString());
            m_hasTip = !hint.isEmpty();
        }
        if (const QStringView language = View(this->m_component.Language());
            (!language.isEmpty() || !this->m_widget->FixedLanguage().isEmpty()) &&
            language != this->m_widget->FixedLanguage()) {
            this->m_widget->SetFixedLanguage(language.toString());
        }
    }
    void Showing() override {
        m_showing = true;
        this->m_component.TranslateOnFirstDisplay();
        this->Update();  // the text as it is now, which a window not shown yet did not take
    }

protected:
    // Whether the widget takes the control's text: from the first display on. Before it, a
    // switch of language (or any change of the text) costs no Qt string and no call of Qt's
    // setText, whose cost (accessibility events, geometry hints) buys nothing yet.
    bool TakesText() const { return m_showing; }

private:
    static QStringView View(std::u16string_view text) {
        return {text.data(), static_cast<qsizetype>(text.size())};
    }

    bool m_showing{false};
    bool m_hasTip{false};
};

}  // namespace platform::qt
