/*
 * Holds a form's settings and components and passes its description to TFormLoader. Caption and
 * client size changes tell the presenter, if there is one, to update; SetPosition only stores.
 */
#include "core/Form.h"

#include "core/FormLoader.h"

TForm::~TForm() {
    // Destroys the components one at a time from last to first, the reverse of the order the
    // loader adds them.
    while (!m_components.empty()) {
        m_components.pop_back();
    }
}

void TForm::SetCaption(std::u16string caption) {
    m_caption = std::move(caption);
    if (m_presenter != nullptr) {
        m_presenter->Update();
    }
}

void TForm::SetPosition(int left, int top) {
    m_left = left;
    m_top = top;
}

void TForm::SetClientSize(int width, int height) {
    m_clientWidth = width;
    m_clientHeight = height;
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

void TForm::BindHandler(std::string name, TNotifyEvent handler) {
    m_handlers.push_back({std::move(name), std::move(handler)});
}

void TForm::Load(std::string_view description, std::string_view source) {
    TFormLoader::Load(*this, description, source);
}
