#include "forms/Form.h"

#include <iterator>

#include "forms/ComponentClass.h"
#include "forms/StoredValue.h"

TForm::~TForm() {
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

void TForm::BindHandler(std::string name, TNotifyEvent handler) {
    m_handlers.push_back({std::move(name), std::move(handler)});
}

const TNotifyEvent* TForm::FindHandler(std::string_view name) const {
    for (const auto& binding : m_handlers) {
        if (binding.name == name) {
            return &binding.handler;
        }
    }
    static const TNotifyEvent kNothing = [](TObject& /*sender*/) {};
    return m_takesAny ? &kNothing : nullptr;
}

void TForm::Adopt(std::string name, TFormSettings settings,
                  std::vector<std::unique_ptr<TComponent>> components,
                  const std::vector<const TFieldBinding*>& fields) {
    SetName(std::move(name));
    BeginLoading();
    m_settings = std::move(settings);
    for (size_t i = 0; i < components.size(); ++i) {
        if (fields[i] != nullptr) {
            fields[i]->bind(components[i].get());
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
    static const TComponentClass* stored = [] {
        auto* form = new TComponentClass("TForm", nullptr);
        form->Property<TForm>("Caption",
                              [](TForm& f, const TStoredValue& v) { f.SetCaption(v.String()); })
            .Property<TForm>(
                "Left", [](TForm& f, const TStoredValue& v) { f.SetPosition(v.Int(), f.Top()); })
            .Property<TForm>(
                "Top", [](TForm& f, const TStoredValue& v) { f.SetPosition(f.Left(), v.Int()); })
            .Property<TForm>("ClientWidth",
                             [](TForm& f, const TStoredValue& v) {
                                 f.SetClientSize(v.Positive(), f.ClientHeight());
                             })
            .Property<TForm>("ClientHeight",
                             [](TForm& f, const TStoredValue& v) {
                                 f.SetClientSize(f.ClientWidth(), v.Positive());
                             })
            .Property<TForm>("FormFactor",
                             [](TForm& f, const TStoredValue& v) {
                                 TFormFactor factor;
                                 for (const auto& device : v.Member("Devices").Items()) {
                                     factor.devices.push_back(device.Utf8String());
                                 }
                                 const auto wh = v.Ints({"Width", "Height"}, {"Devices"});
                                 factor.width = wh[0];
                                 factor.height = wh[1];
                                 f.SetFormFactor(std::move(factor));
                             })
            .Property<TForm>("OnCreate",
                             [](TForm& f, const TStoredValue& v) { f.SetOnCreate(v.Handler()); });
        return form;
    }();
    return *stored;
}
