// The top-level window of a form; its client area is the form's.
#pragma once

#include <QWidget>
#include <functional>

namespace platform::qt {

class TFormWindow : public QWidget {
public:
    TFormWindow();
    TFormWindow(const TFormWindow&) = delete;
    TFormWindow& operator=(const TFormWindow&) = delete;
    ~TFormWindow() override = default;

    std::function<void()> OnClosed;
    // Runs after every show and hide, a close's too, with whether the window is visible now.
    std::function<void(bool)> OnVisibleChanged;
    // Runs once, when the window is first shown (however it is shown), before it or any of its
    // widgets is visible: what the widgets take then costs no repaint.
    std::function<void()> OnFirstShow;

    void setVisible(bool visible) override;

    // Counts the children it gained or lost: what a screen reader's walk of them has to know.
    unsigned ChildrenChanged() const { return m_childrenChanged; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void childEvent(QChildEvent* event) override;

private:
    bool m_shown{false};
    unsigned m_childrenChanged{0};
};

}  // namespace platform::qt
