// The generated window done with this framework: its description loaded by the real loader and
// shown by the real presentation. See PeerRun.h for the arguments.
#include <memory>

#include "LargeWindow.h"
#include "PeerRun.h"
#include "core/LocaleService.h"
#include "core/Strings.h"
#include "qt/FormView.h"

int main(int argc, char** argv) {
    // The window's language is the benchmark's to choose, not the environment's.
    TPlatformServices::Current().SetLocaleService(nullptr);
    std::string description;
    std::unique_ptr<TLargeForm> form;
    std::unique_ptr<TFormView> view;
    int count = 0;
    return RunPeer(argc, argv, [&](int labels, int entries) {
        description = LargeDescription(labels, entries);
        count = labels;
        TPeer peer;
        peer.load = [&] { form = std::make_unique<TLargeForm>(description, count); };
        peer.window = [&]() -> QWidget* {
            view = std::make_unique<TFormView>(*form);
            return view->Window();
        };
        peer.switchTo = [&](const std::string& language) {
            std::u16string code;
            Utf8ToUtf16(language, code);
            form->Lang1->SetLang(std::move(code));
        };
        peer.release = [&] {
            view.reset();  // widgets before the components they show
            form.reset();
        };
        return peer;
    });
}
