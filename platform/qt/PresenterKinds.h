// The presenters of the component kinds, found by the component's class name, as the compiler
// finds a kind's class in the forms layer; and how each kind's text is measured, for the tools
// that check that a translation fits.
#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/Component.h"
#include "forms/Presenter.h"

namespace platform::qt {

// What presenting one component made: a widget that is a child of the form's window, which
// owns it as Qt's parents do, and the presenter, which the view owns.
struct TPresented {
    QWidget* widget{nullptr};
    std::unique_ptr<forms::IPresenter> presenter;
    // The control's place in the keyboard focus order, when Tab reaches it (-1: after those
    // that have one).
    std::optional<int> tabOrder;
};

// How much room a text takes as the kind's widget shows it, and how much the widget has for
// it, in pixels: across a line, or down the lines of a text that wraps.
struct TTextFit {
    int width{0};
    int room{0};
};

struct TPresenterKind {
    // Shows `component`, of the kind's class, as a child of `window` and keeps it in step;
    // nullptr for a kind with nothing to show (a translation component).
    TPresented (*present)(forms::TComponent& component, QWidget* window){nullptr};
    // `text` in the widget the kind shows `component` with, with all of the component's
    // properties that change how a text fits (its size, a label's WordWrap); nullptr for a kind
    // that shows no text. Needs a QApplication.
    TTextFit (*measure)(const forms::TComponent& component, const QString& text){nullptr};
};

class TPresenterKinds {
public:
    // The process's registry. It holds the presenter of every kind the framework ships from the
    // first call on (the list is ShippedPresenters.cpp) and is never destroyed.
    static TPresenterKinds& Current();

    TPresenterKinds(const TPresenterKinds&) = delete;
    TPresenterKinds& operator=(const TPresenterKinds&) = delete;

    // Adds or replaces the presenter of `className`, which lives as long as the process.
    void Add(const char* className, TPresenterKind kind);
    // Throws std::logic_error for a class with no registration: a kind the forms layer can
    // create but the presentation was never told of.
    const TPresenterKind& Find(std::string_view className) const;

private:
    TPresenterKinds() = default;
    struct TEntry {
        std::string_view className;
        TPresenterKind kind;
    };
    std::vector<TEntry> m_kinds;
    // The last found: a window's components come in runs of one kind (its labels, say).
    mutable const TEntry* m_last{nullptr};
};

}  // namespace platform::qt
