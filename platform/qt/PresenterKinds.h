// The presenters of the component kinds, found by the component's class name, as the loader finds
// a kind's class in the core.
#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "forms/Component.h"

// What presenting one component made: a widget that is a child of the form's window, which
// owns it as Qt's parents do, and the presenter, which the view owns.
struct TPresented {
    QWidget* widget{nullptr};
    std::unique_ptr<IPresenter> presenter;
    // The control's place in the keyboard focus order, when Tab reaches it (-1: after those
    // that have one).
    std::optional<int> tabOrder;
};

// Shows `component` as a child of `window` and keeps it in step; `component` is of the class
// the factory is registered for.
using TPresenterFactory = std::function<TPresented(TComponent& component, QWidget* window)>;

class TPresenterKinds {
public:
    // The process's registry. It holds the presenter of every kind the framework ships from the
    // first call on (the list is ShippedPresenters.cpp) and is never destroyed.
    static TPresenterKinds& Current();

    TPresenterKinds(const TPresenterKinds&) = delete;
    TPresenterKinds& operator=(const TPresenterKinds&) = delete;

    // Adds or replaces the presenter of `className`; an empty factory says that the kind has
    // nothing to show (a translation component).
    void Add(std::string className, TPresenterFactory factory);
    // Throws std::logic_error for a class with no registration: a kind the core can create
    // but the presentation was never told of.
    const TPresenterFactory& Find(std::string_view className) const;

private:
    TPresenterKinds() = default;
    std::map<std::string, TPresenterFactory, std::less<>> m_factories;
};
