// The controls a window description may hold: labels and buttons, whose text can follow the
// dictionary in force (AutoTranslate), and text objects, whose text is only ever set by code.
#pragma once

#include <string>

#include "forms/Control.h"
#include "i18n/Translation.h"

class TComponentClass;

// A label or button: a control whose text is "marked" for automatic translation while
// AutoTranslate is on. Every such control is known to the translation state from creation to
// destruction.
class TTextControl : public TControl, public ITranslatable {
public:
    const std::u16string& Text() const final { return m_text; }
    // Shows `text` as it is; tells the presenter only when the text really changes.
    void SetText(std::u16string text);
    void SetTranslatedText(std::u16string_view text) final;

    bool AutoTranslate() const final { return m_autoTranslate; }
    void SetAutoTranslate(bool on) { m_autoTranslate = on; }

    // Called by the presentation when the control is first displayed (when it first takes its
    // visual style): translates a marked text by the dictionary in force, once in its life.
    void TranslateOnFirstDisplay();

    // The stored properties every label and button has: Text, AutoTranslate and TControl's.
    static void DeclareProperties(TComponentClass& componentClass);

protected:
    explicit TTextControl(std::string className) : TControl(std::move(className)) {}

private:
    std::u16string m_text;
    bool m_autoTranslate{true};
    bool m_displayed{false};
    TTranslationState::Registration m_registration{*this, {}};
};

class TLabel : public TTextControl {
public:
    static constexpr const char* kClassName = "TLabel";
    TLabel() : TTextControl(kClassName) {}
    static TComponentClass StoredClass();
};

class TButton : public TTextControl {
public:
    static constexpr const char* kClassName = "TButton";
    TButton() : TTextControl(kClassName) {}
    static TComponentClass StoredClass();  // OnClick besides a label's properties

    TNotifyEvent OnClick;
    // What a press of the button does: runs OnClick, if any, with the button as sender.
    void Click();
};

// A text object: shows its text unchanged, takes no focus and is never translated on its own.
class TText : public TControl {
public:
    static constexpr const char* kClassName = "TText";
    TText() : TControl(kClassName) {}
    static TComponentClass StoredClass();  // Text besides TControl's properties

    const std::u16string& Text() const { return m_text; }
    void SetText(std::u16string text);

private:
    std::u16string m_text;
};
