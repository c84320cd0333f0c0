// Writes a desktop data file (the desktop entry, the thumbnailer, the shared-mime-info package)
// from its template in data/, with the MIME types and globs of the format table, so that the
// desktop is told of the same files the program opens. The build runs it; it fails when the
// template and the table disagree.
//   quillmark-desktop-files TEMPLATE OUTPUT
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "core/formats/desktop_types.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: quillmark-desktop-files TEMPLATE OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << argv[1] << ": cannot be read\n";
        return 1;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string error;
    const std::string filled = qm::FillDesktopTemplate(text, error);
    if (!error.empty()) {
        std::cerr << argv[1] << ": " << error << '\n';
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << filled;
    if (!out.flush()) {
        std::cerr << argv[2] << ": cannot be written\n";
        return 1;
    }
    return 0;
}
