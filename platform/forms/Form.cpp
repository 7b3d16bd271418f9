/*
 * Keeps a window's settings and components, passes changes of caption, size and content on to the
 * presenter, and carries a form through loading. Adopt marks the form as loading, takes over the
 * settings, fills the class's fields and then takes the components; FinishLoading must follow, as
 * it runs the Loaded calls and the creation handler. The table from StoredClass sets stored
 * properties through the same public setters that code uses.
 */
#include "forms/Form.h"

#include <iterator>

#include "forms/ComponentClass.h"

namespace platform::forms {

TForm::~TForm() {
    // Popping from the back releases the newest component first, while the form's other members
    // still exist; the order in which a vector destroys its own elements is not something to rely
    // on.
    while (!m_components.empty()) {
        m_components.pop_back();
    }
}

void TForm::SetCaption(std::u16string caption) {
    m_settings.caption = std::move(caption);
    if (m_presenter != nullptr) {
        m_presenter->Update();
    }
}

void TForm::SetPosition(int left, int top) {
    m_settings.left = left;
    m_settings.top = top;
}

void TForm::SetClientSize(int width, int height) {
    m_settings.clientWidth = width;
    m_settings.clientHeight = height;
    if (m_presenter != nullptr) {
        m_presenter->Update();
    }
}

TComponent* TForm::FindComponent(std::string_view name) const {
    for (const auto& component : m_components) {
        if (component->Name() == name) {
            return component.get();
        }
    }
    return nullptr;
}

void TForm::Adopt(std::string name, TFormSettings settings,
                  std::vector<std::unique_ptr<TComponent>> components,
                  const std::vector<const TFieldBinding*>& fields) {
    SetName(std::move(name));
    BeginLoading();
    m_settings = std::move(settings);
    for (size_t i = 0; i < components.size(); ++i) {
        // Bound while `components` still owns the object: the insert below leaves these pointers
        // null, but the component's address stays the same.
        if (fields[i] != nullptr) {
            fields[i]->bind(*this, fields[i]->slot, components[i].get());
        }
    }
    m_components.insert(m_components.end(), std::make_move_iterator(components.begin()),
                        std::make_move_iterator(components.end()));
    if (m_presenter != nullptr) {
        m_presenter->Update();
    }
}

void TForm::FinishLoading() {
    for (const auto& component : m_components) {
        component->Loaded();
    }
    Loaded();
    if (m_settings.onCreate) {
        m_settings.onCreate(*this);
    }
}

const TComponentClass& TForm::StoredClass() {
    // Built on the first call and never deleted, so references to it stay valid even during static
    // destruction.
    static const TComponentClass* stored = [] {
        auto* form = new TComponentClass("TForm", nullptr);
        form->Property<TForm>(
                "Caption", TValueType::String,
                [](TForm& f, const TValue& v) { f.SetCaption(std::u16string(v.Text())); })
            .Property<TForm>("Left", TValueType::Int,
                             [](TForm& f, const TValue& v) { f.SetPosition(v.Int(), f.Top()); })
            .Property<TForm>("Top", TValueType::Int,
                             [](TForm& f, const TValue& v) { f.SetPosition(f.Left(), v.Int()); })
            .Property<TForm>(
                "ClientWidth", TValueType::Positive,
                [](TForm& f, const TValue& v) { f.SetClientSize(v.Int(), f.ClientHeight()); })
            .Property<TForm>(
                "ClientHeight", TValueType::Positive,
                [](TForm& f, const TValue& v) { f.SetClientSize(f.ClientWidth(), v.Int()); })
            .Property<TForm>("FormFactor", TValueType::FormFactor,
                             [](TForm& f, const TValue& v) { f.SetFormFactor(v.FormFactor()); })
            .Property<TForm>("OnCreate", TValueType::Handler,
                             [](TForm& f, const TValue& v) { f.SetOnCreate(v.Handler()); });
        return form;
    }();
    return *stored;
}

}  // namespace platform::forms
