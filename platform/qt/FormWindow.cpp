#include "qt/FormWindow.h"

#include <QChildEvent>
#include <QCloseEvent>
#include <algorithm>
#include <vector>

#include "qt/Accessible.h"

namespace platform::qt {

namespace {

// A form's window: its controls in the order a person reads them, top to bottom and, along a
// line, from the side the window's direction starts from, whatever order the description
// created them in. Painted as created still: only what a screen reader walks is reordered.
class TWindowAccessible : public QAccessibleWidget {
public:
    explicit TWindowAccessible(TFormWindow* window)
        : QAccessibleWidget(window, QAccessible::Client) {}

    int childCount() const override { return static_cast<int>(Children().size()); }
    QAccessibleInterface* child(int index) const override {
        const std::vector<QWidget*>& children = Children();
        return index < 0 || static_cast<size_t>(index) >= children.size()
                   ? nullptr
                   : QAccessible::queryAccessibleInterface(children[static_cast<size_t>(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == nullptr) {
            return -1;
        }
        const std::vector<QWidget*>& children = Children();
        const auto found = std::find(children.begin(), children.end(), child->object());
        return found == children.end() ? -1 : static_cast<int>(found - children.begin());
    }

private:
    // Sorted again only when the window's children changed since, so that a walk of a thousand
    // labels sorts once. A change of direction mirrors the places and the reading alike, so the
    // order stays.
    const std::vector<QWidget*>& Children() const {
        const unsigned changed = static_cast<const TFormWindow*>(widget())->ChildrenChanged();
        if (m_sorted && changed == m_changed) {
            return m_children;
        }
        const bool rightToLeft = widget()->layoutDirection() == Qt::RightToLeft;
        m_children.clear();
        for (QObject* object : widget()->children()) {
            if (object->isWidgetType() && !static_cast<QWidget*>(object)->isWindow()) {
                m_children.push_back(static_cast<QWidget*>(object));
            }
        }
        std::stable_sort(m_children.begin(), m_children.end(),
                         [rightToLeft](const QWidget* a, const QWidget* b) {
                             const QRect p = a->geometry();
                             const QRect q = b->geometry();
                             if (p.y() != q.y()) {
                                 return p.y() < q.y();
                             }
                             return rightToLeft ? p.right() > q.right() : p.x() < q.x();
                         });
        m_sorted = true;
        m_changed = changed;
        return m_children;
    }

    mutable std::vector<QWidget*> m_children;
    mutable bool m_sorted{false};
    mutable unsigned m_changed{0};
};

QAccessibleInterface* WindowAccessible(QWidget* window) {
    return new TWindowAccessible(static_cast<TFormWindow*>(window));
}

}  // namespace

TFormWindow::TFormWindow() { SetAccessible<TFormWindow>(&WindowAccessible); }

void TFormWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    if (OnClosed) {
        OnClosed();
    }
}

void TFormWindow::childEvent(QChildEvent* event) {
    if (event->added() || event->removed()) {
        ++m_childrenChanged;
    }
    QWidget::childEvent(event);
}

void TFormWindow::setVisible(bool visible) {
    if (visible && !m_shown) {
        m_shown = true;
        if (OnFirstShow) {
            OnFirstShow();
        }
    }
    QWidget::setVisible(visible);
    if (OnVisibleChanged) {
        OnVisibleChanged(isVisible());
    }
}

}  // namespace platform::qt
