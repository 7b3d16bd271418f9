// TForm: a window. It owns its components, which a window description creates; a form class
// declares, in its constructor, the fields and handlers that the description binds by name.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "forms/Component.h"

class TComponentClass;

struct TFormFactor {
    int width{0};
    int height{0};
    std::vector<std::string> devices;  // "Desktop", "iPhone", ...

    bool operator==(const TFormFactor&) const = default;
};

// Everything a description stores of the form itself. A new stored property of forms is a
// member here and one declaration in TForm::StoredClass(); readers of descriptions take the
// whole at once.
struct TFormSettings {
    std::u16string caption;
    // Placement on the screen and size of the client area, in device-independent pixels.
    int left{0};
    int top{0};
    int clientWidth{0};
    int clientHeight{0};
    TFormFactor formFactor;
    // Runs once, after the description is loaded and every component's Loaded has run.
    TNotifyEvent onCreate;
};

class TForm : public TComponent {
public:
    // Components are released in reverse order of creation.
    ~TForm() override;

    const TFormSettings& Settings() const { return m_settings; }
    const std::u16string& Caption() const { return m_settings.caption; }
    void SetCaption(std::u16string caption);
    int Left() const { return m_settings.left; }
    int Top() const { return m_settings.top; }
    void SetPosition(int left, int top);
    int ClientWidth() const { return m_settings.clientWidth; }
    int ClientHeight() const { return m_settings.clientHeight; }
    void SetClientSize(int width, int height);
    const TFormFactor& FormFactor() const { return m_settings.formFactor; }
    void SetFormFactor(TFormFactor formFactor) { m_settings.formFactor = std::move(formFactor); }
    const TNotifyEvent& OnCreate() const { return m_settings.onCreate; }
    void SetOnCreate(TNotifyEvent handler) { m_settings.onCreate = std::move(handler); }

    // In creation order.
    const std::vector<std::unique_ptr<TComponent>>& Components() const { return m_components; }
    // nullptr when the form has no component of that name.
    TComponent* FindComponent(std::string_view name) const;

    IPresenter* Presenter() const { return m_presenter; }
    void SetPresenter(IPresenter* presenter) { m_presenter = presenter; }

    // The form's stored properties (Caption, Left, Top, ClientWidth, ClientHeight, FormFactor,
    // OnCreate), each setting a form. A form is made by the program, so the class creates none.
    static const TComponentClass& StoredClass();

    // What the form declared for a description to fill: a component of the name `name` lands in
    // a field through `bind`, which takes nullptr too and is false for a component of another
    // class than `className` (or a base of it).
    struct TFieldBinding {
        std::string name;
        const char* className;
        std::function<bool(TComponent*)> bind;
    };
    const std::vector<TFieldBinding>& Fields() const { return m_fields; }
    // The handler the form declared under `name`; nullptr when it declared none.
    const TNotifyEvent* FindHandler(std::string_view name) const;
    // Whether the form takes any description: a form of any class, components without fields,
    // and a no-op for every handler named (a tool's view of a description).
    bool TakesAnyDescription() const { return m_takesAny; }

    // What a reader of descriptions made, taken all at once: the form's name and settings, and
    // its components in creation order, each bound to its field (`fields` parallel to
    // `components`; nullptr for a component without one). The components are still loading.
    void Adopt(std::string name, TFormSettings settings,
               std::vector<std::unique_ptr<TComponent>> components,
               const std::vector<const TFieldBinding*>& fields);
    // Ends loading: every component's Loaded in creation order, the form's own, then OnCreate.
    void FinishLoading();

protected:
    explicit TForm(std::string className) : TComponent(std::move(className)) {}

    // Declares that the description's component `name` lands in `field`, which must be of its
    // class (or a base of it).
    template <class T>
    void BindField(std::string name, T*& field) {
        m_fields.push_back({std::move(name), T::kClassName, [&field](TComponent* component) {
                                auto* typed = dynamic_cast<T*>(component);
                                if (component != nullptr && typed == nullptr) {
                                    return false;
                                }
                                field = typed;
                                return true;
                            }});
    }
    // Declares a handler that the description's events may name.
    void BindHandler(std::string name, TNotifyEvent handler);
    // Makes the form take any description (see TakesAnyDescription).
    void TakeAnyDescription() { m_takesAny = true; }

private:
    struct THandlerBinding {
        std::string name;
        TNotifyEvent handler;
    };

    TFormSettings m_settings;
    std::vector<std::unique_ptr<TComponent>> m_components;
    std::vector<TFieldBinding> m_fields;
    std::vector<THandlerBinding> m_handlers;
    bool m_takesAny{false};
    IPresenter* m_presenter{nullptr};
};

// A form of any class that takes any description, as tools read one: no fields, no handlers to
// bind, and nothing run once it is read.
class TAnyForm final : public TForm {
public:
    TAnyForm() : TForm("TForm") { TakeAnyDescription(); }
};
