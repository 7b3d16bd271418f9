// The widgets that show this framework's controls where Qt has no exact match, each with what
// it tells assistive technology (qt/Accessible.h).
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
    TTextWidget(const TTextWidget&) = delete;
    TTextWidget& operator=(const TTextWidget&) = delete;
    ~TTextWidget() override = default;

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
// (qt/Accessible.h). Its text starts at the side its window's direction starts from, as every
// text of a form does: a QLabel would align a plain text by the text's own script, so that an
// English text stayed at the left of a mirrored window.
class TLabelWidget : public QLabel, public TFixedLanguage {
public:
    explicit TLabelWidget(QWidget* parent);
    TLabelWidget(const TLabelWidget&) = delete;
    TLabelWidget& operator=(const TLabelWidget&) = delete;
    ~TLabelWidget() override = default;

protected:
    void changeEvent(QEvent* event) override;

private:
    void AlignToDirection();
};

// A push button that Enter and Return press as well as Space, as on any desktop button.
class TButtonWidget : public QPushButton, public TFixedLanguage {
public:
    explicit TButtonWidget(QWidget* parent);
    TButtonWidget(const TButtonWidget&) = delete;
    TButtonWidget& operator=(const TButtonWidget&) = delete;
    ~TButtonWidget() override = default;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace platform::qt
