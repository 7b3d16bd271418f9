// TForm: a window. It owns its components, which a window description creates; its class
// (FormClass.h) declares the fields and handlers that the description binds by name.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "forms/Component.h"
#include "forms/FormClass.h"
#include "forms/FormDisplay.h"
#include "forms/FormFactor.h"
#include "forms/Presenter.h"

namespace platform::forms {

class TComponentClass;

// What a form shown modally ends with (ShowModal): a button's or the code's ModalResult, any
// whole number; these are the usual ones.
inline constexpr int kModalNone = 0;  // still open
inline constexpr int kModalOk = 1;
inline constexpr int kModalCancel = 2;  // also when its window was closed without a result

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

    // What the form's class declared for its descriptions.
    const TFormClass& Class() const { return m_class; }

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

    // Where the form's window is shown; nullptr for none. The display outlives the form's use.
    void SetDisplay(IFormDisplay* display) { m_display = display; }
    // Whether the form's window is on screen: shown and not hidden or closed since.
    bool Visible() const { return m_visible; }
    void Show();
    void Hide();
    // As a press of the window's close button: the main form's ends the program with status 0,
    // another form is hidden (and kept, to be shown again).
    void Close();
    // Shows the form modal to the window that opened it and returns, once it is hidden, its
    // ModalResult: kModalCancel when it was closed without one. Throws std::logic_error for a
    // form without a display or one already shown modally.
    int ShowModal();
    bool IsModal() const { return m_modal; }
    int ModalResult() const { return m_modalResult; }
    // A result other than kModalNone closes a form shown modally.
    void SetModalResult(int result);
    // Told by the display whenever the window is shown or hidden, by the code or by the user.
    void WindowShown(bool visible) { m_visible = visible; }

    // The form's stored properties (Caption, Left, Top, ClientWidth, ClientHeight, FormFactor,
    // OnCreate), each setting a form. A form is made by the program, so the class creates none.
    static const TComponentClass& StoredClass();

    // What a reader of descriptions made, taken all at once: the form's name and settings, and
    // its components in creation order, each put in the field of its class's table at
    // `fields[i]` (parallel to `components`; nullptr for a component without one). The
    // components are still loading.
    void Adopt(std::string name, TFormSettings settings,
               std::vector<std::unique_ptr<TComponent>> components,
               const std::vector<const TFieldBinding*>& fields);
    // Ends loading: every component's Loaded in creation order, the form's own, then OnCreate.
    void FinishLoading();

protected:
    explicit TForm(const TFormClass& formClass)
        : TComponent(formClass.Name()), m_class(formClass) {}

private:
    const TFormClass& m_class;
    TFormSettings m_settings;
    std::vector<std::unique_ptr<TComponent>> m_components;
    IPresenter* m_presenter{nullptr};
    IFormDisplay* m_display{nullptr};
    bool m_visible{false};
    bool m_modal{false};
    int m_modalResult{kModalNone};
};

}  // namespace platform::forms
