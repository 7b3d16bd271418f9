// A window made from a Qt Designer form as a Qt program makes one: uic's setupUi builds it and
// its retranslateUi runs on every LanguageChange.
#pragma once

#include <QEvent>
#include <QWidget>

template <class Ui>
class TUiWindow : public QWidget {
public:
    TUiWindow() { m_ui.setupUi(this); }

protected:
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::LanguageChange) {
            m_ui.retranslateUi(this);
        }
        QWidget::changeEvent(event);
    }

private:
    Ui m_ui;
};

// A window that uic made of the form of `labels` labels and `entries` entries (UiForms.h, which
// the build writes, lists them).
struct TUiForm {
    int labels;
    int entries;
    QWidget* (*make)();
};
