// Loads a form from its compiled image (FormImage.h): creates the components in stored order from
// the registry's kinds, sets their properties through the kinds' setters, puts each in the form
// class's field that the image names and binds each event to the handler it names, all by index.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "forms/Form.h"
#include "forms/FormImage.h"
#include "forms/Value.h"
#include "i18n/Dictionary.h"

namespace platform::forms {

class TComponentClass;

class TFormLoader {
public:
    // `form` and `image` outlive the loader.
    TFormLoader(TForm& form, const TFormImage& image);

    // Reads everything aside, then hands it to the form (TForm::Adopt); the components are then
    // still loading. Throws bytes::OffsetError for an image compiled for other kinds or another
    // declaration of the form's class, and for damaged records; DescriptionError, with the
    // description's line and column, for a value its setter refuses, a component whose kind is
    // not its field's, or a field no component fills. The form is then left as it was.
    void Read();

private:
    struct TRead {
        std::vector<std::unique_ptr<TComponent>> components;
        std::vector<const TFieldBinding*> fields;  // parallel to components
    };

    // That the image was compiled for the program's kinds and for the form's class.
    void CheckDeclarations() const;
    TFormSettings ReadSettings() const;
    TRead ReadComponents() const;
    // The field of the component at `record`, which must fill it with `component`; nullptr for
    // a form that takes any description.
    const TFieldBinding* FieldOf(size_t record, TComponent& component,
                                 std::vector<bool>& filled) const;
    // That every field has its component.
    void CheckComplete(const std::vector<bool>& filled) const;
    // Sets the `count` properties whose records start at `records` on `target`, a
    // `componentClass`, named `owner` in messages.
    void SetProperties(TComponent& target, const TComponentClass& componentClass,
                       std::string_view owner, size_t countAt) const;
    void SetProperty(TComponent& target, const TComponentClass& componentClass,
                     const struct TValueContext& context, size_t record) const;
    // The payloads of the property record `words` at `record`, by type, each checked.
    int BoolAt(const bytes::TByteReader::TRecord& words, size_t record) const;
    TNotifyEvent HandlerAt(const bytes::TByteReader::TRecord& words, size_t record) const;
    TFormFactor FormFactorAt(const bytes::TByteReader::TRecord& words) const;
    i18n::TDictionary DictionaryAt(const TValue& value, size_t record) const;

    TForm& m_form;
    const TFormImage& m_image;
    const bytes::TByteReader& m_in;
};

// TFormLoader(form, image).Read().
void ReadForm(TForm& form, const TFormImage& image);
// ReadForm, then the form's lifecycle (TForm::FinishLoading): what a form class calls in its
// constructor.
void LoadForm(TForm& form, const TFormImage& image);

}  // namespace platform::forms
