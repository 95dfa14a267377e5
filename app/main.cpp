#include <cstdio>

int main() {
    std::puts("brivane " BRIVANE_VERSION);
    return 0;
}
