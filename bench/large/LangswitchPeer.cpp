// The generated window done with this framework: its description compiled at build time, read in
// place by the real reader and shown by the real presentation. See PeerRun.h for the arguments;
// LABELS and ENTRIES must be a pair whose description is made at build time (bench/CMakeLists.txt).
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>

#include "LargeWindow.h"
#include "PeerRun.h"
#include "i18n/LocaleService.h"
#include "qt/FormView.h"
#include "text/Strings.h"

namespace {

// The image file mapped, as Qt maps its .qm files: nothing is read until it is used. The mapping
// lives as long as the returned owner.
std::shared_ptr<const void> Map(const std::string& file, std::span<const std::byte>& bytes) {
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status {};
    if (fd < 0 || fstat(fd, &status) != 0) {
        std::fprintf(stderr, "langswitch_peer: cannot read %s\n", file.c_str());
        std::exit(1);
    }
    const auto size = static_cast<size_t>(status.st_size);
    void* mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    close(fd);
    if (mapped == MAP_FAILED) {
        std::fprintf(stderr, "langswitch_peer: cannot map %s\n", file.c_str());
        std::exit(1);
    }
    bytes = {static_cast<const std::byte*>(mapped), size};
    return {mapped, [size](void* at) { munmap(at, size); }};
}

}  // namespace

int main(int argc, char** argv) {
    // The window's language is the benchmark's to choose, not the environment's.
    platform::i18n::TPlatformServices::Current().SetLocaleService(nullptr);
    std::unique_ptr<platform::forms::TFormImage> image;
    std::unique_ptr<TLargeForm> form;
    std::unique_ptr<platform::qt::TFormView> view;
    int count = 0;
    return RunPeer(argc, argv, [&](int labels, int entries) {
        // Compiled at build time, as the Qt side's .qm files are; mapped in the load, as those are.
        const std::string file = std::string(LANGSWITCH_DESCRIPTION_DIR) + "/large_" +
                                 std::to_string(labels) + "_" + std::to_string(entries) + ".image";
        count = labels;
        TPeer peer;
        peer.load = [&, file] {
            std::span<const std::byte> bytes;
            std::shared_ptr<const void> mapping = Map(file, bytes);
            // Mapped until the window and the form are gone, as the program's own image lives as
            // long as they do: its texts are used where they lie.
            image = std::make_unique<platform::forms::TFormImage>(
                bytes, file, std::move(mapping), platform::forms::TFormImage::TLife::Permanent);
            form = std::make_unique<TLargeForm>(*image, count);
        };
        peer.window = [&]() -> QWidget* {
            view = std::make_unique<platform::qt::TFormView>(*form);
            return view->Window();
        };
        peer.switchTo = [&](const std::string& language) {
            std::u16string code;
            platform::text::Utf8ToUtf16(language, code);
            form->Lang1->SetLang(std::move(code));
        };
        peer.release = [&] {
            view.reset();  // widgets before the components they show
            form.reset();
            image.reset();
        };
        return peer;
    });
}
