// brivane_include_check SRC: fails when a file under SRC includes a header of a higher layer.
#include <iostream>

#include "IncludeCheck.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << (argc > 0 ? argv[0] : "brivane_include_check") << " SRC_FOLDER\n";
        return 2;
    }
    return include_check::Run(argv[1], std::cout, std::cerr);
}
