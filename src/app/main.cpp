// numbrawl's entry point.
#include <cstdio>

int main() {
    std::puts("numbrawl");
    return 0;
}
