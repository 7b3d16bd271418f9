// icon_pixels OUTPUT HEADER FUNCTION PNG...: writes a C++ source that defines
// `std::span<const platform::app::TIconImage> FUNCTION()` with the pixels of each square PNG, as
// 32-bit premultiplied ARGB words in the machine's order (Qt's
// QImage::Format_ARGB32_Premultiplied), so that the program hands its window icon to Qt with no
// image decoder at start-up.
#include <QImage>
#include <cstdio>
#include <exception>
#include <span>
#include <string>

#include "compiler/EmbeddedSource.h"

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: icon_pixels OUTPUT HEADER FUNCTION PNG...\n");
        return 2;
    }
    std::string source = std::string("// Made by icon_pixels; do not edit.\n#include \"") +
                         argv[2] + "\"\n\nnamespace {\n";
    std::string table;
    for (int i = 4; i < argc; ++i) {
        const QImage image = QImage(QString::fromLocal8Bit(argv[i]))
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (image.isNull() || image.width() != image.height()) {
            std::fprintf(stderr, "icon_pixels: %s is no square image\n", argv[i]);
            return 1;
        }
        // Its rows one after the other: a row of this format has no padding.
        const std::span<const std::byte> pixels(
            reinterpret_cast<const std::byte*>(image.constBits()),
            static_cast<size_t>(image.sizeInBytes()));
        const std::string name = "kPixels" + std::to_string(image.width());
        source += platform::compiler::ByteArrayDefinition(name, pixels, 4);
        table += "    {" + std::to_string(image.width()) + ", " + name + "},\n";
    }
    source += "const platform::app::TIconImage kImages[] = {\n" + table + "};\n}  // namespace\n\n";
    source += std::string("std::span<const platform::app::TIconImage> ") + argv[3] +
              "() { return kImages; }\n";
    try {
        platform::compiler::WriteWhole(argv[1], source);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "icon_pixels: %s\n", e.what());
        return 1;
    }
    return 0;
}
