// TLabel: a text the window shows, marked for automatic translation unless AutoTranslate is off;
// on one line, or wrapped at word boundaries onto as many as its height holds (WordWrap).
#pragma once

#include "forms/TextControl.h"

namespace platform::forms {

class TLabel : public TTextControl {
public:
    static constexpr const char* kClassName = "TLabel";
    TLabel() : TTextControl(kClassName) {}
    // A label's stored properties: those of every text control, and WordWrap.
    static TComponentClass StoredClass();

    bool WordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool on);

private:
    bool m_wordWrap{false};
};

}  // namespace platform::forms
