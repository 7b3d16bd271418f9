#include "compiler/CompilerMain.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "bytes/OffsetError.h"
#include "compiler/DescriptionCompiler.h"
#include "compiler/EmbeddedSource.h"
#include "forms/AnyForm.h"
#include "forms/DescriptionError.h"
#include "forms/FormImage.h"
#include "forms/FormLoader.h"

namespace platform::compiler {

namespace {

constexpr const char* kUsage = "DESCRIPTION [--image FILE] [--cpp FILE FUNCTION HEADER]";

// The image of `description` (the text of the file `path`) for the class among `formClasses`
// that it names (or the first of them, which the compile then finds another), loaded as the
// program will load it. Throws forms::DescriptionError ("path:line:column: reason").
std::vector<std::byte> CompileForProgram(std::string_view description, std::string_view path,
                                         std::span<const forms::TFormClass* const> formClasses) {
    // Messages name the description as the build was given it; the image, by its name alone.
    const TJsonValue root = ParseDescription(description, path);
    const forms::TFormClass* named = NamedFormClass(root, formClasses);
    const forms::TFormClass& formClass = named != nullptr      ? *named
                                         : formClasses.empty() ? forms::TFormClass::AnyDescription()
                                                               : *formClasses.front();
    const std::string source = std::filesystem::path(path).filename().string();
    try {
        std::vector<std::byte> image = CompileDescription(root, source, formClass);
        // What only the setters can refuse, refused here as the program would.
        forms::TAnyForm check;
        forms::ReadForm(check, forms::TFormImage(image, source));
        return image;
    } catch (const forms::DescriptionError& e) {
        throw forms::DescriptionError(std::string(path), e.Where(), e.Reason());
    }
}

int Run(const std::vector<std::string>& args,
        std::span<const forms::TFormClass* const> formClasses) {
    if (args.empty()) {
        throw std::invalid_argument("no description");
    }
    const std::string& path = args[0];
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error(path + ": cannot be read");
    }
    std::stringstream text;
    text << in.rdbuf();
    const std::vector<std::byte> image = CompileForProgram(text.str(), path, formClasses);
    const std::string source = std::filesystem::path(path).filename().string();
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--image" && i + 1 < args.size()) {
            WriteWhole(args[i + 1],
                       std::string_view(reinterpret_cast<const char*>(image.data()), image.size()));
            i += 1;
        } else if (args[i] == "--cpp" && i + 3 < args.size()) {
            WriteWhole(args[i + 1], EmbeddingSource(source, args[i + 3], args[i + 2], image,
                                                    TEmbeddedAs::Bytes));
            i += 3;
        } else {
            throw std::invalid_argument("unknown argument \"" + args[i] + "\"");
        }
    }
    return 0;
}

}  // namespace

int CompilerMain(int argc, char** argv, std::span<const forms::TFormClass* const> formClasses) {
    const std::string name =
        argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "compiler";
    try {
        return Run(std::vector<std::string>(argv + 1, argv + argc), formClasses);
    } catch (const forms::DescriptionError& e) {
        std::cerr << e.what() << "\n";
        return 1;
    } catch (const std::invalid_argument& e) {
        std::cerr << name << ": " << e.what() << "; usage: " << name << " " << kUsage << "\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << name << ": " << e.what() << "\n";
        return 1;
    }
}

}  // namespace platform::compiler
