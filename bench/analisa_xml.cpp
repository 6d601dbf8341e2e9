// The baseline of the memory script: pugixml reads and parses a file, then every node is
// visited once; prints the number of nodes. Its peak memory is what parsing the file costs at
// the least.

#include <pugixml.hpp>

#include <cstdio>

namespace {

size_t Percorre(pugi::xml_node n) {
    size_t total = 1;
    for (pugi::xml_node f = n.first_child(); f; f = f.next_sibling()) {
        total += Percorre(f);
    }
    return total;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "uso: analisa_xml ARQUIVO.xml\n");
        return 1;
    }
    pugi::xml_document doc;
    const pugi::xml_parse_result r = doc.load_file(argv[1]);
    if (!r) {
        std::fprintf(stderr, "%s: %s\n", argv[1], r.description());
        return 2;
    }
    std::printf("%zu\n", Percorre(doc));
    return 0;
}
