/*
 * Keeps a form's state and passes on what must be seen to two optional helpers: the presenter,
 * told when the caption, client size or components change, and the display, which handles the
 * window. Loading takes two steps in order: Adopt takes the components over, then FinishLoading
 * runs the Loaded calls and OnCreate. Without a display, Show, Hide and Close only set the visible
 * flag, while ShowModal throws.
 */
#include "forms/Form.h"

#include <iterator>
#include <stdexcept>

#include "forms/ComponentClass.h"

namespace platform::forms {

TForm::~TForm() {
    // Popping from the back fixes the release order, which the vector's own destructor does not
    // promise.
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

// Unlike SetClientSize, stores the values without telling the presenter.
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
        components[i]->SetOwner(this);
        // `fields` needs an entry for each component. Binding comes before the move below, which
        // leaves these pointers null.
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

void TForm::Show() {
    if (m_display != nullptr) {
        m_display->Show(*this);
    } else {
        WindowShown(true);
    }
}

void TForm::Hide() {
    if (m_display != nullptr) {
        m_display->Hide(*this);
    } else {
        WindowShown(false);
    }
}

void TForm::Close() {
    if (m_display != nullptr) {
        m_display->Close(*this);
    } else {
        WindowShown(false);
    }
}

int TForm::ShowModal() {
    if (m_display == nullptr) {
        throw std::logic_error("form " + Name() + " has no display to be shown modally on");
    }
    if (m_modal) {
        throw std::logic_error("form " + Name() + " is shown modally already");
    }
    // Clears the result of an earlier showing, which would otherwise be returned if this one ended
    // without its own.
    m_modalResult = kModalNone;
    m_modal = true;
    try {
        m_display->RunModal(*this);
    } catch (...) {
        // Left set, the flag would make each later ShowModal throw.
        m_modal = false;
        throw;
    }
    m_modal = false;
    if (m_modalResult == kModalNone) {
        m_modalResult = kModalCancel;
    }
    return m_modalResult;
}

void TForm::SetModalResult(int result) {
    m_modalResult = result;
    // A result set while the window is not visible is stored but closes nothing. On a visible
    // modal form, 1 is stored and closes it, while 0 leaves it open.
    if (m_modal && result != kModalNone && m_visible) {
        Close();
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
    // Built on the first call and never deleted, so the reference stays valid until the process
    // ends.
    static const TComponentClass* stored = [] {
        auto* form = new TComponentClass("TForm", nullptr);
        // Setters of a paired value pass the other half back unchanged: Left = 40 on a form at 10,
        // 20 calls SetPosition(40, 20), so Left and Top may come in either order.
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
