// Writes the generated window of LABELS and ENTRIES as Qt Designer writes a form (a .ui file of
// class "LargeWindow", the context of the .ts files), for uic to turn into the Qt peer's
// setupUi and retranslateUi, as a Qt program's build does.
//   generate_ui LABELS ENTRIES FILE
#include <cstdio>
#include <fstream>
#include <string>

#include "LargeWindow.h"
#include "text/Strings.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: generate_ui LABELS ENTRIES FILE\n");
        return 2;
    }
    const int labels = std::stoi(argv[1]);
    const int entries = std::stoi(argv[2]);
    std::ofstream out(argv[3], std::ios::binary);
    const auto size = [&out](const char* name) {
        out << "  <property name=\"" << name
            << "\">\n   <size>\n    <width>1000</width>\n    <height>800</height>\n   </size>\n"
               "  </property>\n";
    };
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ui version=\"4.0\">\n"
           " <class>LargeWindow</class>\n <widget class=\"QWidget\" name=\"LargeWindow\">\n"
           "  <property name=\"geometry\">\n   <rect>\n    <x>0</x>\n    <y>0</y>\n"
           "    <width>1000</width>\n    <height>800</height>\n   </rect>\n  </property>\n";
    size("minimumSize");
    size("maximumSize");
    out << "  <property name=\"windowTitle\">\n   <string notr=\"true\">LargeForm</string>\n"
           "  </property>\n";
    for (int i = 0; i < labels; ++i) {
        // A grid of 10 columns, 20 px a row, as the description places them.
        out << "  <widget class=\"QLabel\" name=\"label_" << i << "\">\n"
            << "   <property name=\"geometry\">\n    <rect>\n     <x>" << i % 10 * 100
            << "</x>\n     <y>" << i / 10 % 40 * 20
            << "</y>\n     <width>96</width>\n     <height>18</height>\n    </rect>\n"
               "   </property>\n"
               "   <property name=\"text\">\n    <string>"
            << platform::text::ToUtf8(LargeOriginal(LargeEntryOfLabel(i, labels, entries)))
            << "</string>\n   </property>\n"
               "   <property name=\"textFormat\">\n    <enum>Qt::PlainText</enum>\n"
               "   </property>\n  </widget>\n";
    }
    out << " </widget>\n <resources/>\n <connections/>\n</ui>\n";
    return out ? 0 : 1;
}
