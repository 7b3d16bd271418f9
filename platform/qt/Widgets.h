// The widgets that show this framework's controls where Qt has no exact match.
#pragma once

#include <QPushButton>
#include <QWidget>

namespace platform::qt {

// A text object: paints its text, takes no focus, and tells screen readers its current wording
// (as static text).
class TTextWidget : public QWidget {
public:
    explicit TTextWidget(QWidget* parent);

    const QString& Text() const { return m_text; }
    void SetText(const QString& text);

    // Once per process, before the first TTextWidget is shown: lets Qt's accessibility find the
    // interface of TTextWidget.
    static void InstallAccessibility();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
};

// A push button that Enter and Return press as well as Space, as on any desktop button.
class TButtonWidget : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace platform::qt
