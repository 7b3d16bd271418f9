// The widgets that show this framework's controls where Qt has no exact match.
#pragma once

#include <QLabel>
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

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
};

// The language tag of the language a widget's text is written in whatever the dictionary in
// force (a control's Language), told to assistive technology; empty where the text follows it.
class TFixedLanguage {
public:
    const QString& FixedLanguage() const { return m_language; }
    void SetFixedLanguage(const QString& language) { m_language = language; }

private:
    QString m_language;
};

// A label of a form: a QLabel that assistive technology knows as the framework's
// (qt/Accessible.h).
class TLabelWidget : public QLabel, public TFixedLanguage {
public:
    using QLabel::QLabel;
};

// A push button that Enter and Return press as well as Space, as on any desktop button.
class TButtonWidget : public QPushButton, public TFixedLanguage {
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace platform::qt
