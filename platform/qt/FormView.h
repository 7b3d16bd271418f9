// Shows a form as a top-level window: one widget per control, at its stored position and size,
// each kept in step with its component by a presenter. Texts change in place; no widget is
// created again on a language switch.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class IPresenter;
class TComponent;
class TForm;

// The top-level window of a form; its client area is the form's.
class TFormWindow : public QWidget {
public:
    std::function<void()> OnClosed;

protected:
    void closeEvent(QCloseEvent* event) override;
};

class TFormView {
public:
    // Builds the widgets (not shown yet), each by the presenter registered for its component's
    // class. `form` must outlive the view.
    explicit TFormView(TForm& form);
    TFormView(const TFormView&) = delete;
    TFormView& operator=(const TFormView&) = delete;
    ~TFormView();

    TFormWindow* Window() const { return m_window.get(); }
    // The widget that shows `component`; nullptr for a component with none (TLang).
    QWidget* WidgetOf(const TComponent& component) const;

    // First display: every presenter is told (marked controls take their style, and so the
    // dictionary in force), then the window is shown.
    void Show();

private:
    // The presenters and widgets of every component, in the stored tab order.
    void Build();

    TForm& m_form;
    std::unique_ptr<TFormWindow> m_window;  // Qt's parent of every widget
    // In creation order; declared after the window, so they end before the widgets they show.
    std::vector<std::unique_ptr<IPresenter>> m_presenters;
};
