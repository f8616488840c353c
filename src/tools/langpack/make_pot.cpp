// Writes the translators' template anew: make_pot po/slapduel.pot (tools/langpack/Template.h).
#include <cstdio>
#include <fstream>

#include "tools/langpack/Template.h"

// Opens the file before it asks for the captions, so the old template is emptied first; a path
// that cannot be opened surfaces only at the flush.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_pot FILE.pot\n");
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << sd::langpack::templateText(sd::langpack::allCaptions());
    if (!out.flush()) {
        std::fprintf(stderr, "make_pot: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
