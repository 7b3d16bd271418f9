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

class TForm : public TComponent {
public:
    // Components are released in reverse order of creation.
    ~TForm() override;

    const std::u16string& Caption() const { return m_caption; }
    void SetCaption(std::u16string caption);

    // Placement on the screen and size of the client area, in device-independent pixels.
    int Left() const { return m_left; }
    int Top() const { return m_top; }
    void SetPosition(int left, int top);
    int ClientWidth() const { return m_clientWidth; }
    int ClientHeight() const { return m_clientHeight; }
    void SetClientSize(int width, int height);

    const TFormFactor& FormFactor() const { return m_formFactor; }
    void SetFormFactor(TFormFactor formFactor) { m_formFactor = std::move(formFactor); }

    // Runs once, after the description is loaded and every component's Loaded has run.
    TNotifyEvent OnCreate;

    // In creation order.
    const std::vector<std::unique_ptr<TComponent>>& Components() const { return m_components; }
    // nullptr when the form has no component of that name.
    TComponent* FindComponent(std::string_view name) const;

    IPresenter* Presenter() const { return m_presenter; }
    void SetPresenter(IPresenter* presenter) { m_presenter = presenter; }

    // The form's stored properties (Caption, Left, Top, ClientWidth, ClientHeight, FormFactor,
    // OnCreate). A form is made by the program, so the class creates nothing.
    static const TComponentClass& StoredClass();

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

    // Builds the form from a window description (see FormLoader.h; `source` names the
    // description in error messages), then runs every component's Loaded in creation order, the
    // form's own, and OnCreate.
    void Load(std::string_view description, std::string_view source);

private:
    friend class TFormLoader;

    struct FieldBinding {
        std::string name;
        const char* className;
        std::function<bool(TComponent*)> bind;  // false when the component is of another class
    };
    struct HandlerBinding {
        std::string name;
        TNotifyEvent handler;
    };

    std::u16string m_caption;
    int m_left{0};
    int m_top{0};
    int m_clientWidth{0};
    int m_clientHeight{0};
    TFormFactor m_formFactor;
    std::vector<std::unique_ptr<TComponent>> m_components;
    std::vector<FieldBinding> m_fields;
    std::vector<HandlerBinding> m_handlers;
    IPresenter* m_presenter{nullptr};
};
