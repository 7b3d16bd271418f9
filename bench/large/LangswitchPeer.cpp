// The generated window done with this framework: its description loaded by the real loader and
// shown by the real presentation. See PeerRun.h for the arguments; LABELS and ENTRIES must be a
// pair whose description is made at build time (bench/CMakeLists.txt).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "LargeWindow.h"
#include "PeerRun.h"
#include "i18n/LocaleService.h"
#include "qt/FormView.h"
#include "text/Strings.h"

int main(int argc, char** argv) {
    // The window's language is the benchmark's to choose, not the environment's.
    TPlatformServices::Current().SetLocaleService(nullptr);
    std::string description;
    std::unique_ptr<TLargeForm> form;
    std::unique_ptr<TFormView> view;
    int count = 0;
    return RunPeer(argc, argv, [&](int labels, int entries) {
        // Made at build time, as the Qt side's .qm files are; read in the load, as those are.
        const std::string file = std::string(LANGSWITCH_DESCRIPTION_DIR) + "/large_" +
                                 std::to_string(labels) + "_" + std::to_string(entries) + ".json";
        count = labels;
        TPeer peer;
        peer.load = [&, file] {
            std::ifstream in(file, std::ios::binary | std::ios::ate);
            description.resize(static_cast<size_t>(std::max<std::streamoff>(in.tellg(), 0)));
            in.seekg(0);
            if (!in.read(description.data(), static_cast<std::streamsize>(description.size()))) {
                std::fprintf(stderr, "langswitch_peer: cannot read %s\n", file.c_str());
                std::exit(1);
            }
            form = std::make_unique<TLargeForm>(description, count);
        };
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
